#pragma once

// The print page in inches: the whole page, the margin on each side and the area the picture occupies.
class PageLayout
{
public:
    double getTotalWidth() const { return m_totalWidth; }
    double getTotalHeight() const { return m_totalHeight; }
    double getMarginWidth() const { return m_marginWidth; }
    double getMarginHeight() const { return m_marginHeight; }
    double getContentWidth() const { return m_contentWidth; }
    double getContentHeight() const { return m_contentHeight; }

    void setTotalWidth(double const& totalWidth);
    void setTotalHeight(double const& totalHeight);
    void setMarginWidth(double const& marginWidth);
    void setMarginHeight(double const& marginHeight);
    void setContentWidth(double const& contentWidth);
    void setContentHeight(double const& contentHeight);

private:
    double m_totalWidth = 0.0;
    double m_totalHeight = 0.0;
    double m_marginWidth = 0.0;
    double m_marginHeight = 0.0;
    double m_contentWidth = 0.0;
    double m_contentHeight = 0.0;
};

/*
 * Stores page measures one at a time, unchecked and without deriving one from another, so the
 * caller must keep total, margin and content consistent.
 */
#include "PageLayout.h"

void PageLayout::setTotalWidth(double const& totalWidth)
{
    m_totalWidth = totalWidth;
}

void PageLayout::setTotalHeight(double const& totalHeight)
{
    m_totalHeight = totalHeight;
}

void PageLayout::setMarginWidth(double const& marginWidth)
{
    m_marginWidth = marginWidth;
}

void PageLayout::setMarginHeight(double const& marginHeight)
{
    m_marginHeight = marginHeight;
}

// Stays 0 when LayoutUtils::convert finds no room to fit the picture.
void PageLayout::setContentWidth(double const& contentWidth)
{
    m_contentWidth = contentWidth;
}

void PageLayout::setContentHeight(double const& contentHeight)
{
    m_contentHeight = contentHeight;
}

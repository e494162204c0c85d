#include "LayoutUtils.h"

#include "PrintData.h"

PageLayout LayoutUtils::convert(PrintData const& print)
{
    double const width = print.width().toDouble();
    double const height = print.height().toDouble();
    double const marginWidth = print.marginWidth().toDouble();
    double const marginHeight = print.marginHeight().toDouble();

    PageLayout layout;
    layout.setMarginWidth(marginWidth);
    layout.setMarginHeight(marginHeight);

    if (print.marginsPosition().value() == MarginsPosition::OUTSIDE.value()) {
        // Margins are added around the print; fit or crop does not matter.
        layout.setTotalWidth(width + 2 * marginWidth);
        layout.setTotalHeight(height + 2 * marginHeight);
        layout.setContentWidth(width);
        layout.setContentHeight(height);
        return layout;
    }

    layout.setTotalWidth(width);
    layout.setTotalHeight(height);
    double const availableWidth = width - 2 * marginWidth;
    double const availableHeight = height - 2 * marginHeight;

    if (print.layoutOption().value() == LayoutOption::CROP.value()) {
        layout.setContentWidth(availableWidth);
        layout.setContentHeight(availableHeight);
        return layout;
    }

    // Fit: the largest area of the print's proportions inside the available area. Without a height or
    // an available area there is nothing to fit (the validators refuse such values); avoid dividing by 0.
    if (height == 0.0 || availableHeight <= 0.0 || availableWidth <= 0.0) {
        return layout;
    }
    double const ratio = width / height;
    if (availableWidth / availableHeight >= ratio) {
        layout.setContentWidth(ratio * availableHeight);
        layout.setContentHeight(availableHeight);
    } else {
        layout.setContentWidth(availableWidth);
        layout.setContentHeight(availableWidth / ratio);
    }
    return layout;
}

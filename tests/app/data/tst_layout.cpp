/*
 * Checks how LayoutUtils::convert turns print settings, whose sizes are texts, into the six
 * numbers of a page layout. The data method fills a table, and QTest runs the method of the same
 * name once per row; that one fetches the columns by name, fills a PrintData and compares the
 * results in a fixed order. Column names and types must therefore agree between the two methods.
 */
#include "TestSupport.h"

#include "data/LayoutUtils.h"
#include "data/PrintData.h"

class LayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void convert_data();
    void convert();
};

void LayoutTest::convert_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("marginWidth");
    QTest::addColumn<QString>("marginHeight");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("option");
    // total width, total height, margin width, margin height, content width, content height
    QTest::addColumn<QVector<double>>("expected");

    // The rows carry the enumerations as plain ints; convert() turns them back into constants
    // through map().
    int const inside = MarginsPosition::INSIDE.value();
    int const outside = MarginsPosition::OUTSIDE.value();
    int const fit = LayoutOption::FIT.value();
    int const crop = LayoutOption::CROP.value();

    // Outside margins enlarge the page: 10 + 2 * 1 = 12 and 8 + 2 * 0.5 = 9, while the content
    // keeps the full 10 by 8.
    QTest::newRow("outside, fit: margins added around")
        << "10"
        << "8"
        << "1"
        << "0.5" << outside << fit << QVector<double>{12, 9, 1, 0.5, 10, 8};
    QTest::newRow("outside, crop: option not consulted")
        << "10"
        << "8"
        << "1"
        << "0.5" << outside << crop << QVector<double>{12, 9, 1, 0.5, 10, 8};
    // Inside margins are taken from the page: 10 - 2 * 1 = 8 and 8 - 2 * 0.5 = 7. Cropped content
    // takes all of that.
    QTest::newRow("inside, crop: available area") << "10"
                                                  << "8"
                                                  << "1"
                                                  << "0.5" << inside << crop << QVector<double>{10, 8, 1, 0.5, 8, 7};
    // Fitted content keeps the page's ratio, 10 / 8 = 1.25. The full width of 8 needs a height of
    // 8 / 1.25 = 6.4, which the available 7 can hold.
    QTest::newRow("inside, fit: width fills") << "10"
                                              << "8"
                                              << "1"
                                              << "0.5" << inside << fit << QVector<double>{10, 8, 1, 0.5, 8, 6.4};
    // The available area is 9 by 6. The full width would need 9 / 1.25 = 7.2 in height, so the
    // height decides and the width is 6 * 1.25 = 7.5.
    QTest::newRow("inside, fit: height fills") << "10"
                                               << "8"
                                               << "0.5"
                                               << "1" << inside << fit << QVector<double>{10, 8, 0.5, 1, 7.5, 6};
    // Page and available area, 8 by 4, both have the ratio 2, so either side gives the same
    // result.
    QTest::newRow("inside, fit: equal ratio") << "10"
                                              << "5"
                                              << "1"
                                              << "0.5" << inside << fit << QVector<double>{10, 5, 1, 0.5, 8, 4};
    // An empty margin text counts as 0.
    QTest::newRow("inside, fit, no margins: content is the page")
        << "10"
        << "8"
        << ""
        << "" << inside << fit << QVector<double>{10, 8, 0, 0, 10, 8};
    QTest::newRow("inside, crop, no margins: content is the page")
        << "10"
        << "8"
        << ""
        << "" << inside << crop << QVector<double>{10, 8, 0, 0, 10, 8};
    QTest::newRow("outside, no margins") << "10"
                                         << "8"
                                         << ""
                                         << "" << outside << fit << QVector<double>{10, 8, 0, 0, 10, 8};
    QTest::newRow("comma decimal point parses as 0") << "10,5"
                                                     << "8"
                                                     << ""
                                                     << "" << inside << crop << QVector<double>{0, 8, 0, 0, 0, 8};
    // An empty height counts as 0, which leaves no usable ratio; both content sides must then be
    // 0.
    QTest::newRow("fit with no height: empty content, no NaN")
        << "10"
        << ""
        << ""
        << "" << inside << fit << QVector<double>{10, 0, 0, 0, 0, 0};
    // The margins use up the width, 10 - 2 * 5 = 0, so the content is 0 by 0 although a height of
    // 6 is left.
    QTest::newRow("fit with margins eating the page: empty content")
        << "10"
        << "8"
        << "5"
        << "1" << inside << fit << QVector<double>{10, 8, 5, 1, 0, 0};
}

void LayoutTest::convert()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, marginWidth);
    QFETCH(QString, marginHeight);
    QFETCH(int, position);
    QFETCH(int, option);
    QFETCH(QVector<double>, expected);

    PrintData print;
    print.setWidth(width);
    print.setHeight(height);
    print.setMarginWidth(marginWidth);
    print.setMarginHeight(marginHeight);
    // The look-up result is dereferenced at once, so a row may only use values that are keys of
    // the map.
    print.setMarginsPosition(*MarginsPosition::map().value(position));
    print.setLayoutOption(*LayoutOption::map().value(option));

    PageLayout const layout = LayoutUtils::convert(print);
    // The order must match that of the expected column.
    QVector<double> const actual{layout.getTotalWidth(),   layout.getTotalHeight(),  layout.getMarginWidth(),
                                 layout.getMarginHeight(), layout.getContentWidth(), layout.getContentHeight()};
    for (int i = 0; i < expected.size(); ++i) {
        // The comparison allows a tiny difference because values such as 6.4 have no exact binary
        // form.
        QVERIFY2(qAbs(actual[i] - expected[i]) < 1e-12,
                 qPrintable(QString("value %1: %2 instead of %3").arg(i).arg(actual[i]).arg(expected[i])));
    }
}

ONDRIX_TEST_MAIN(LayoutTest)
#include "tst_layout.moc"

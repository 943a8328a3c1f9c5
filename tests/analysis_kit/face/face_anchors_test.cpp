/*
 * Checks the anchor grid that face decoding reads boxes against. The default options give 896
 * anchors in row order: 16 x 16 cells with two anchors each at stride 16, then 8 x 8 cells with
 * six each at stride 32. The other tests each change one option from Detector::anchors: a stride
 * list of the wrong length, explicit feature-map sizes, or scale-based anchor sizes.
 */
#include <QTest>
#include <cmath>

#include "analysis_kit/ai_service/anchors.h"
#include "analysis_kit/ai_service/detector.h"

using kit::Anchor;
using kit::AnchorOption;
using kit::Detector;
using kit::getAnchors;

class FaceAnchorsTest : public QObject {
    Q_OBJECT

private slots:
    // Centres are (column + 0.5) / columns and (row + 0.5) / rows. Index 32 starts row 1 because a
    // row of 16 cells holds 32 anchors.
    void faceGridHas896AnchorsInBoxOrder_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("centerX");
        QTest::addColumn<double>("centerY");

        // Stride 16: 16 x 16 cells, two anchors each.
        QTest::newRow("first") << 0 << 1.0 / 32 << 1.0 / 32;
        QTest::newRow("second anchor of the first cell") << 1 << 1.0 / 32 << 1.0 / 32;
        QTest::newRow("second cell") << 2 << 3.0 / 32 << 1.0 / 32;
        QTest::newRow("second row") << 32 << 1.0 / 32 << 3.0 / 32;
        QTest::newRow("last of stride 16") << 511 << 31.0 / 32 << 31.0 / 32;
        // Stride 32: 8 x 8 cells, six anchors each (three layers share the grid).
        QTest::newRow("first of stride 32") << 512 << 1.0 / 16 << 1.0 / 16;
        QTest::newRow("sixth of the first cell") << 517 << 1.0 / 16 << 1.0 / 16;
        QTest::newRow("second cell of stride 32") << 518 << 3.0 / 16 << 1.0 / 16;
        QTest::newRow("last") << 895 << 15.0 / 16 << 15.0 / 16;
    }

    void faceGridHas896AnchorsInBoxOrder() {
        QFETCH(int, index);
        QFETCH(double, centerX);
        QFETCH(double, centerY);

        const std::vector<Anchor> anchors = getAnchors(Detector::anchors);
        // 896 = 16 x 16 x 2 + 8 x 8 x 6.
        QCOMPARE(anchors.size(), std::size_t(896));
        QCOMPARE(anchors[index], (Anchor{centerX, centerY, 1.0, 1.0}));
    }

    // Four layers need four strides; with only three listed, getAnchors returns an empty list.
    void stridesNotMatchingTheLayerCountGiveNoAnchors() {
        AnchorOption options = Detector::anchors;
        options.strides = {16, 32, 32};
        QVERIFY(getAnchors(options).empty());
    }

    // The first layer's 2 x 4 map gives 16 anchors, and the three stride-32 layers share one 1 x 1
    // cell for 6 more. Index 2 is row 0, column 1, so x = 1.5/4 and y = 0.5/2. Index 8 is cell 4,
    // which is row 1, column 0.
    void givenFeatureMapsReplaceTheStrideGrid() {
        AnchorOption options = Detector::anchors;
        options.featureMapHeight = {2, 1, 1, 1};
        options.featureMapWidth = {4, 1, 1, 1};
        const std::vector<Anchor> anchors = getAnchors(options);

        QCOMPARE(anchors.size(), std::size_t(2 * 4 * 2 + 6));
        QCOMPARE(anchors[2], (Anchor{3.0 / 8, 1.0 / 4, 1.0, 1.0}));
        QCOMPARE(anchors[8], (Anchor{1.0 / 8, 3.0 / 4, 1.0, 1.0}));
        QCOMPARE(anchors[16], (Anchor{0.5, 0.5, 1.0, 1.0}));
    }

    // Scales run linearly from 0.1484375 to 0.75 over four layers, so the second is first + (0.75
    // - first) / 3. Each layer's second anchor takes the geometric mean of its own scale and the
    // next one.
    void scaledAnchorsTakeTheLayerScales() {
        AnchorOption options = Detector::anchors;
        options.fixedAnchorSize = false;
        const std::vector<Anchor> anchors = getAnchors(options);

        const double first = 0.1484375;
        const double second = first + (0.75 - first) / 3;
        QCOMPARE(anchors[0].width, first);
        QCOMPARE(anchors[0].height, first);
        QCOMPARE(anchors[1].width, std::sqrt(first * second));
        // The last layer interpolates towards a scale of 1.
        QCOMPARE(anchors[517].width, std::sqrt(0.75));
    }
};

QTEST_MAIN(FaceAnchorsTest)
#include "face_anchors_test.moc"

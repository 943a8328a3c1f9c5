/*
 * Tests the card-offer widgets: offers() turns JSON card arrays into EKycCardModel lists through
 * CardInfoResponseModel, and shown() places a widget in a 360-pixel-wide scroll page so its
 * geometry and pixels are real. Multiple-card tests check selection by card code, by tap and by
 * press and release. FakeOnboardingService answers scripted picture paths and records requests, so
 * tests can assert which pictures were fetched and how often. Layout checks save screenshots of
 * each widget.
 */
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <nlohmann/json.hpp>

#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/components/ekyc_text_line.h"
#include "ekyc/step_four/components/detail_kestal_tiv/detail_kestal_tiv.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_card_model.h"
#include "ekyc/step_four/components/multiple_cards/ekyc_multiple_cards.h"
#include "ekyc/step_four/components/single_card/ekyc_single_card.h"
#include "platform/ui/network_image.h"
#include "support/fake_onboarding_service.h"
#include "support/layout_check.h"
#include "support/service_paths.h"

using namespace ekyc;
using namespace service_paths;

namespace {

QList<EKycCardModel> offers(const nlohmann::json& cards) {
    // Wraps the cards in the status and data envelope the response parser reads, then maps the
    // parsed list to models.
    const auto answer =
        CardInfoResponseModel::fromJson({{"status", "SUCCESS"}, {"data", {{"cards", cards}}}});
    return EKycCardModel::listFrom(answer.data.lstCard);
}

// The third offer has no description. The second offer's image name contains a blank, "&" and "=",
// which the picture test needs encoded.
const nlohmann::json kThreeCards = nlohmann::json::array(
    {{{"cardType", "VELOR"},
      {"title", "VISA Velor"},
      {"urlImg", "velor.png"},
      {"description", {"Miễn phí phát hành", "Hoàn tiền 1%"}}},
     {{"cardType", "PLATINUM"},
      {"title", "VISA Platinum"},
      {"urlImg", "thẻ bạch kim&size=2.png"},
      {"description", {"Phòng chờ sân bay"}}},
     {{"cardType", "CLASSIC"}, {"title", "VISA Classic"}, {"urlImg", "classic.png"}}});

// Any valid PNG of the given size will do, and the fill colour only makes the picture visible in
// screenshots.
QByteArray pngOf(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x1E, 0x5A, 0xA8));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Texts of the labels under a widget, in the order they stand.
QStringList textsIn(const QWidget* widget) {
    QStringList texts;
    for (auto* line : widget->findChildren<EKycTextLine*>()) {
        texts << line->text();
    }
    return texts;
}

// Shows a widget at the phone's width so that its layout is real, in a page's scroll view.
std::unique_ptr<QWidget> shown(QWidget* child) {
    // The layout reparents child into content, so widgets created with new in a test are destroyed
    // with the returned host.
    auto host = std::make_unique<QWidget>();
    auto* content = new QWidget();
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    layout->addStretch();
    EKycPageLayout::scrollBody(host.get(), content);
    host->resize(360, 900);
    host->show();
    return host;
}

}  // namespace

class EKycCardOffersTest : public QObject {
    Q_OBJECT

private slots:
    void modelsFollowTheOffers() {
        // Each model's index equals its position, and an offer without a description gets an empty
        // list.
        const auto models = offers(kThreeCards);
        QCOMPARE(models.size(), 3);
        QCOMPARE(models[1].index, 1);
        QCOMPARE(models[1].cardName, QStringLiteral("VISA Platinum"));
        QCOMPARE(models[1].cardType, QStringLiteral("PLATINUM"));
        QCOMPARE(models[0].cardDescription, (QStringList{"Miễn phí phát hành", "Hoàn tiền 1%"}));
        QCOMPARE(models[2].cardDescription, QStringList{});
    }

    void chosenCardFollowsTheCardCode_data() {
        // The card code selects the offer with the same cardType. An unknown or empty code leaves
        // the selection at -1.
        QTest::addColumn<QString>("cardRegister");
        QTest::addColumn<int>("selected");
        QTest::newRow("second offer") << "PLATINUM" << 1;
        QTest::newRow("no such offer") << "GOLD" << -1;
        QTest::newRow("none yet") << "" << -1;
    }

    void chosenCardFollowsTheCardCode() {
        QFETCH(QString, cardRegister);
        QFETCH(int, selected);
        QList<QPair<QString, int>> reported;
        // The callback captures reported by reference, which is fine because the cards are
        // destroyed with host before the function returns.
        auto* cards = new EKycMultipleCards(offers(kThreeCards), QString(), cardRegister,
                                            [&](const EKycCardModel& card, int index) {
                                                reported << qMakePair(card.cardType, index);
                                            });
        auto host = shown(cards);
        QCOMPARE(cards->selectedIndex(), selected);

        // A tap on the card's description, not only on its radio, chooses it.
        auto* third = cards->block(2);
        QTest::mouseClick(third->findChildren<EKycTextLine*>().first(), Qt::LeftButton);
        QCOMPARE(cards->selectedIndex(), 2);
        QCOMPARE(reported, (QList<QPair<QString, int>>{{"CLASSIC", 2}}));
        // A click at (30, 5) inside the first block selects it and reports VELOR with index 0.
        QTest::mouseClick(cards->block(0), Qt::LeftButton, {}, QPoint(30, 5));
        QCOMPARE(cards->selectedIndex(), 0);
        QCOMPARE(reported.last(), qMakePair(QStringLiteral("VELOR"), 0));
    }

    void aPressedCardIsShadedUntilReleased() {
        auto* cards = new EKycMultipleCards(offers(kThreeCards), QString(), "", {});
        auto host = shown(cards);
        QWidget* block = cards->block(1);
        const QPoint inside(30, 5);
        // The same point is sampled before, during and after the press so the colours can be
        // compared.
        const QRgb resting = host->grab().toImage().pixel(block->mapTo(host.get(), inside));

        QTest::mousePress(block, Qt::LeftButton, {}, inside);
        const QRgb pressed = host->grab().toImage().pixel(block->mapTo(host.get(), inside));
        QVERIFY(pressed != resting);
        // Pressing only shades the card; the selection changes on release.
        QCOMPARE(cards->selectedIndex(), -1);

        QTest::mouseRelease(block, Qt::LeftButton, {}, inside);
        QCOMPARE(host->grab().toImage().pixel(block->mapTo(host.get(), inside)), resting);
        QCOMPARE(cards->selectedIndex(), 1);
    }

    void picturesComeFromTheServiceOnceItsAddressIsKnown() {
        FakeOnboardingService service;
        const QString encoded = "th%E1%BA%BB%20b%E1%BA%A1ch%20kim%26size%3D2.png";
        // The scripted path is the percent-encoded UTF-8 of "thẻ bạch kim&size=2.png".
        service.script(kCardPictures + encoded, 200, pngOf(316, 200));
        service.script(kCardPictures + "velor.png", 200, pngOf(316, 200));
        // The third picture answers 404, so it must stay unloaded while the others load.
        service.script(kCardPictures + "classic.png", 404, "{}");

        auto* cards = new EKycMultipleCards(offers(kThreeCards), QString(), "VELOR", {});
        auto host = shown(cards);
        // Before the base URL is read the panels hold no picture and nothing is fetched.
        QCOMPARE(cards->picture(0)->url(), QUrl());
        QTest::qWait(50);
        QVERIFY(service.requests().isEmpty());

        cards->setBaseUrl(service.baseUrl());
        // The file name stays one query value: its blank, "&" and "=" are encoded.
        QCOMPARE(cards->picture(1)->url().toString(QUrl::FullyEncoded),
                 service.baseUrl() + kCardPictures.mid(1) + encoded);
        // The fake service serves pictures only after setBaseUrl gives their address.
        QTRY_VERIFY(cards->picture(0)->isLoaded());
        QTRY_VERIFY(cards->picture(1)->isLoaded());
        // The 316 by 200 picture is shown 100 pixels high.
        QCOMPARE(cards->picture(1)->height(), 100);
        QTRY_COMPARE(service.requests().size(), 3);
        QVERIFY(!cards->picture(2)->isLoaded());
        QCOMPARE(service.requestsTo(kCardPictures + encoded).size(), 1);
        QTest::qWait(50);
        QVERIFY_LAYOUT(LayoutCheck::checkAndPicture(host.get(), "ekyc_multiple_cards.png"));
    }

    void singleCardShowsTheTitledBlocksOfTheFirstOffer() {
        FakeOnboardingService service;
        service.script(kCardPictures + "velor.png", 200, pngOf(316, 200));
        // descriptionNew blocks take the place of description, so "not shown" must not appear. The
        // second block has no content lines.
        const auto models = offers(nlohmann::json::array(
            {{{"cardType", "VELOR"},
              {"title", "VISA Velor"},
              {"urlImg", "velor.png"},
              {"description", {"not shown"}},
              {"descriptionNew",
               {{{"title", "Ưu đãi"}, {"content", {"Miễn phí năm đầu", "Hoàn tiền 1%"}}},
                {{"title", "Hạn mức"}, {"content", nlohmann::json::array()}}}}}}));
        auto* card = new EKycSingleCard(
            "VISA Velor", EKycCardModel::imageUrl(service.baseUrl(), "velor.png"), models);
        auto host = shown(card);
        // Each content line is preceded by a bullet label, and a block with no content shows only
        // its title.
        QCOMPARE(textsIn(card), (QStringList{"VISA Velor", "Ưu đãi", "•", "Miễn phí năm đầu", "•",
                                             "Hoàn tiền 1%", "Hạn mức"}));
        QTRY_VERIFY(card->picture()->isLoaded());
        QTest::qWait(50);
        QVERIFY_LAYOUT(LayoutCheck::checkAndPicture(host.get(), "ekyc_single_card.png"));
    }

    void singleCardWithoutBlocksShowsAnEmptyPanel() {
        // Without a picture address and with no blocks, only the title is shown and the picture
        // never loads.
        auto* card = new EKycSingleCard("VISA Velor", QString(),
                                        offers(nlohmann::json::array({{{"cardType", "VELOR"}}})));
        auto host = shown(card);
        QCOMPARE(textsIn(card), QStringList{"VISA Velor"});
        QVERIFY(!card->picture()->isLoaded());
    }

    void packageDetailsListTheEightTexts() {
        // The package detail panel takes no input, so its eight texts are fixed.
        auto* detail = new DetailKestalTIV();
        auto host = shown(detail);
        QCOMPARE(textsIn(detail),
                 (QStringList{
                     "Gói dịch vụ Kestal TIV", "Hạn mức giao dịch",
                     "Nhận tiền và gửi vào tài khoản và gửi tiết kiệm: Không giới hạn",
                     "Chuyển khoản hoặc thanh toán: Tối đa 50 triệu đồng/ lần/ngày và tối đa 100 "
                     "triệu đồng/ tháng",
                     "Nếu có nhu cầu tăng hạn mức giao dịch, Quý khách vui lòng tới chi nhánh "
                     "Kestal",
                     "Miễn phí duy trì dịch vụ", "Miễn phí chuyển khoản và giao dịch",
                     "Miễn phí nhận OTP và Biến động số dư qua ứng dụng Kestal TIV"}));
        QVERIFY_LAYOUT(LayoutCheck::checkAndPicture(host.get(), "ekyc_detail_kestal_tiv.png"));
    }
};

QTEST_MAIN(EKycCardOffersTest)
#include "ekyc_card_offers_test.moc"

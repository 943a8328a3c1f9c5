/*
 * Tests the record helpers that step four applies to its request models, each case driven by a
 * QTest data table. They cover whether a province catalogue answer may be used, how a reload
 * merges what the customer edited, how card answers and the offered cards are written into a
 * request in a fixed order, and which security question the sent copy carries. The helpers in the
 * anonymous namespace build requests and offer lists so that each row changes only the fields
 * under test. QTEST_APPLESS_MAIN runs the suite without an application object, so no widget can be
 * made here.
 */
#include <QTest>

#include "ekyc/step_four/four_point_records.h"

using namespace ekyc;

namespace {

// The delivery address of a request as "province district ward street".
QString delivery(const FourPointTwoRequestModel& r) {
    // Joins the four at-home fields with single spaces so that one string compare checks the whole
    // address. For example, atHome("P-HN", "D-HN-1", "W-HN-1", "12 Phố Huế") gives "P-HN D-HN-1
    // W-HN-1 12 Phố Huế". An empty field shows up as two spaces side by side.
    return QStringList{r.receiveAtHomeProvinceCode, r.receiveAtHomeDistrictCode,
                       r.receiveAtHomeWardsCode, r.receiveAtHomeDetail}
        .join(' ');
}

// Sets only the e-mail and the four at-home fields; every other field keeps the model's default.
FourPointTwoRequestModel atHome(const QString& province, const QString& district,
                                const QString& ward, const QString& street) {
    FourPointTwoRequestModel r;
    r.emailRegisterTiv = "a@kestal.vn";
    r.receiveAtHomeProvinceCode = province;
    r.receiveAtHomeDistrictCode = district;
    r.receiveAtHomeWardsCode = ward;
    r.receiveAtHomeDetail = street;
    return r;
}

// The first card is "VELOR" and every later one is "PLATINUM". A count of 0 gives an empty list, 1
// gives VELOR alone, and 2 gives VELOR then PLATINUM. cardType is the only field set.
QList<EKycCard> offers(int count) {
    QList<EKycCard> list;
    for (int i = 0; i < count; ++i) {
        EKycCard card;
        card.cardType = i == 0 ? "VELOR" : "PLATINUM";
        list << card;
    }
    return list;
}

}  // namespace

class FourPointRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Only a "SUCCESS" status with at least one province is usable. A "FAIL" status or an empty
    // status rejects the answer even when provinces are present, and so does an empty province
    // list under SUCCESS.
    void aCatalogueIsUsedOnlyWhole_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("provinces");
        QTest::addColumn<bool>("usable");
        QTest::newRow("answered") << "SUCCESS" << 2 << true;
        QTest::newRow("FAIL") << "FAIL" << 0 << false;
        QTest::newRow("FAIL with provinces") << "FAIL" << 2 << false;
        QTest::newRow("no province") << "SUCCESS" << 0 << false;
        QTest::newRow("no status") << "" << 2 << false;
    }

    void aCatalogueIsUsedOnlyWhole() {
        QFETCH(QString, status);
        QFETCH(int, provinces);
        ProvinceResponseModel answer;
        answer.status = status;
        // resize adds default province entries; the check looks only at the status and whether the
        // list is empty.
        answer.data.provinceInfos.resize(provinces);
        QTEST(FourPointRecords::holdsProvinces(answer), "usable");
    }

    // The previous load made "P-HN D-HN-1 W-HN-1"; the reload's record holds another address and
    // another e-mail. What the customer changed is kept, each answer whole.
    void aReloadKeepsEachAnswerWhole_data() {
        // An empty editedWard or editedEmail means that answer is left as it was loaded.
        QTest::addColumn<QString>("editedWard");
        QTest::addColumn<QString>("editedEmail");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("email");
        QTest::newRow("nothing changed") << ""
                                         << ""
                                         << "P-HCM D-HCM-1 W-HCM-1 5 Lê Lợi"
                                         << "new@kestal.vn";
        QTest::newRow("e-mail typed") << ""
                                      << "typed@kestal.vn"
                                      << "P-HCM D-HCM-1 W-HCM-1 5 Lê Lợi"
                                      << "typed@kestal.vn";
        // The picked ward takes the loaded province, district and street with it, so the address
        // comes whole from the edited request. The e-mail, which was not touched, stays the
        // reload's.
        QTest::newRow("ward picked, the address kept whole") << "W-HN-2"
                                                             << ""
                                                             << "P-HN D-HN-1 W-HN-2 12 Phố Huế"
                                                             << "new@kestal.vn";
    }

    void aReloadKeepsEachAnswerWhole() {
        QFETCH(QString, editedWard);
        QFETCH(QString, editedEmail);
        // loaded stands for the earlier load. edited starts as a copy of it, so only the fields
        // changed below differ between the two.
        const FourPointTwoRequestModel loaded = atHome("P-HN", "D-HN-1", "W-HN-1", "12 Phố Huế");
        FourPointTwoRequestModel edited = loaded;
        if (!editedWard.isEmpty()) {
            edited.receiveAtHomeWardsCode = editedWard;
        }
        if (!editedEmail.isEmpty()) {
            edited.emailRegisterTiv = editedEmail;
        }
        FourPointTwoRequestModel fresh = atHome("P-HCM", "D-HCM-1", "W-HCM-1", "5 Lê Lợi");
        fresh.emailRegisterTiv = "new@kestal.vn";
        // As the rows show, an answer that differs between edited and loaded replaces the reload's
        // value in fresh, and the four address fields move as one unit. An answer left unchanged
        // keeps the value from fresh.
        FourPointRecords::keepAnswers(fresh, edited, loaded);
        QTEST(delivery(fresh), "address");
        QTEST(fresh.emailRegisterTiv, "email");
    }

    // What the card answers and the offers write into a request that came with the card "GONE".
    void cardAnswersWriteTheRequest_data() {
        // The answer columns use -1 for unanswered, 0 for wanted and 1 for declined, going by the
        // row names. offerCount feeds offers(), so 1 gives only VELOR.
        QTest::addColumn<int>("velor");
        QTest::addColumn<int>("virtualCard");
        QTest::addColumn<int>("offerCount");
        QTest::addColumn<bool>("registerCard");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("registerVirtual");
        QTest::newRow("unanswered, one offer") << -1 << -1 << 1 << true << "VELOR" << true;
        QTest::newRow("wanted, one offer") << 0 << 1 << 1 << true << "VELOR" << false;
        QTest::newRow("wanted, two offers") << 0 << 0 << 2 << true << "VELOR" << true;
        QTest::newRow("wanted, no offer") << 0 << 0 << 0 << true << "" << true;
        QTest::newRow("declined") << 1 << 0 << 1 << false << "" << false;
        // Declining sends no card and no virtual card, however many cards are offered or whatever
        // the virtual answer is.
        QTest::newRow("declined, two offers") << 1 << -1 << 2 << false << "" << false;
    }

    void cardAnswersWriteTheRequest() {
        QFETCH(int, velor);
        QFETCH(int, virtualCard);
        QFETCH(int, offerCount);
        FourPointTwoRequestModel r;
        r.isRegisterCard = true;
        r.isRegisterCardVirtual = true;
        // "GONE" is never among the offers, so dropCardNotOnOffer must clear it before the answers
        // are applied; the compare below checks that.
        r.cardRegister = "GONE";
        const QList<EKycCard> offered = offers(offerCount);
        FourPointRecords::dropCardNotOnOffer(r, offered);
        QCOMPARE(r.cardRegister, QString());
        FourPointRecords::applyCardAnswers(r, {velor, virtualCard}, offered);
        // The three calls run in this order: clear the stale card, apply the answers, then take
        // the offers. The declined flag is velor > 0, so both -1 and 0 count as not declined. For
        // example, "wanted, one offer" (0, 1, 1) ends with VELOR registered and no virtual card.
        FourPointRecords::takeOffers(r, offered, velor > 0);
        QTEST(r.isRegisterCard, "registerCard");
        QTEST(r.cardRegister, "card");
        QTEST(r.isRegisterCardVirtual, "registerVirtual");
    }

    // The security question block shows the first question for a code it does not offer, and is
    // not shown once the debit card is declined.
    void theSecurityQuestionSent_data() {
        // recorded is the request's question code, declined says whether the debit card was
        // declined, and sent is the code the copy must carry.
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<bool>("declined");
        QTest::addColumn<QString>("sent");
        // While the block is shown, an empty code or one the block does not offer ("SQX") is sent
        // as "SQM", and "SQS" is kept. Once the card is declined, the recorded code goes out
        // unchanged, even an empty one.
        QTest::newRow("empty, shown") << "" << false << "SQM";
        QTest::newRow("empty, declined") << "" << true << "";
        QTest::newRow("SQS, shown") << "SQS" << false << "SQS";
        QTest::newRow("SQS, declined") << "SQS" << true << "SQS";
        QTest::newRow("SQX, shown") << "SQX" << false << "SQM";
        QTest::newRow("SQX, declined") << "SQX" << true << "SQX";
    }

    void theSecurityQuestionSent() {
        QFETCH(QString, recorded);
        QFETCH(bool, declined);
        FourPointTwoRequestModel r = atHome("P-HN", "D-HN-1", "W-HN-1", "12 Phố Huế");
        r.secretQuestion = recorded;
        const FourPointTwoRequestModel sent = FourPointRecords::toSend(r, declined);
        QTEST(sent.secretQuestion, "sent");
        // Copying the sent question back makes the two JSON forms equal only if toSend changed
        // nothing but secretQuestion.
        r.secretQuestion = sent.secretQuestion;
        QCOMPARE(sent.toJson(), r.toJson());
    }
};

QTEST_APPLESS_MAIN(FourPointRecordsTest)
#include "four_point_records_test.moc"

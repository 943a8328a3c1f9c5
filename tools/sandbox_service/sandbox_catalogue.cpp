/*
 * Holds three provinces, with their districts, wards and branches, and two card offers as static
 * tables, and turns them into ordered JSON on each call. The tables are function-local statics,
 * built once on first use and shared by every later call. `ordered_json` keeps keys in the order
 * they are written, so answers list fields exactly as built here. Card pictures are not stored:
 * each one is painted from its table row whenever it is asked for.
 */
#include "sandbox_catalogue.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

struct Ward {
    const char* name;
    const char* code;
};

struct BranchEntry {
    const char* name;
    const char* code;
    const char* address;
};

// Every string here is a UTF-8 literal: it goes into JSON as it stands and becomes a QString only
// through fromUtf8.
struct District {
    const char* name;
    const char* code;
    const char* type;
    std::vector<Ward> wards;
    std::vector<BranchEntry> branches;
};

struct Province {
    const char* name;
    const char* code;
    const char* type;
    std::vector<District> districts;
};

// C++ builds this static once, even when the first calls come from several threads at once, and
// the returned reference stays valid for the life of the program. A district may have an empty
// branch list, as the last district of two of the provinces does.
const std::vector<Province>& catalogue() {
    static const std::vector<Province> provinces{
        {"Thành phố Hà Nội",
         "01",
         "Thành phố Trung ương",
         {{"Quận Ba Đình",
           "001",
           "Quận",
           {{"Phường Phúc Xá", "00001"}, {"Phường Trúc Bạch", "00004"}, {"Phường Kim Mã", "00028"}},
           {{"Kestal Ba Đình", "KT101", "25 Liễu Giai, Phường Ngọc Khánh, Quận Ba Đình, Hà Nội"}}},
          {"Quận Hoàn Kiếm",
           "002",
           "Quận",
           {{"Phường Hàng Bạc", "00037"}, {"Phường Tràng Tiền", "00070"}},
           {{"Kestal Hoàn Kiếm", "KT102",
             "10 Tràng Tiền, Phường Tràng Tiền, Quận Hoàn Kiếm, Hà Nội"},
            {"Kestal Hàng Bài", "KT105", "45 Hàng Bài, Phường Hàng Bài, Quận Hoàn Kiếm, Hà Nội"}}},
          {"Quận Cầu Giấy",
           "005",
           "Quận",
           {{"Phường Nghĩa Đô", "00157"}, {"Phường Dịch Vọng", "00160"}},
           {{"Kestal Cầu Giấy", "KT103",
             "165 Cầu Giấy, Phường Quan Hoa, Quận Cầu Giấy, Hà Nội"}}}}},
        {"Thành phố Hồ Chí Minh",
         "79",
         "Thành phố Trung ương",
         {{"Quận 1",
           "760",
           "Quận",
           {{"Phường Bến Nghé", "26740"}, {"Phường Bến Thành", "26743"}},
           {{"Kestal Sài Gòn", "KT201",
             "72 Lê Thánh Tôn, Phường Bến Nghé, Quận 1, TP. Hồ Chí Minh"}}},
          {"Quận 3",
           "770",
           "Quận",
           {{"Phường Võ Thị Sáu", "27139"}, {"Phường 9", "27148"}},
           {{"Kestal Quận 3", "KT202",
             "280 Nam Kỳ Khởi Nghĩa, Phường 8, Quận 3, TP. Hồ Chí Minh"}}},
          {"Quận Bình Thạnh",
           "765",
           "Quận",
           {{"Phường 25", "26956"}, {"Phường 26", "26959"}},
           {}}}},
        {"Thành phố Đà Nẵng",
         "48",
         "Thành phố Trung ương",
         {{"Quận Hải Châu",
           "492",
           "Quận",
           {{"Phường Thạch Thang", "20227"}, {"Phường Hải Châu I", "20230"}},
           {{"Kestal Đà Nẵng", "KT301", "1 Lê Duẩn, Phường Hải Châu I, Quận Hải Châu, Đà Nẵng"}}},
          {"Quận Sơn Trà", "493", "Quận", {{"Phường An Hải Bắc", "20263"}}, {}}}},
    };
    return provinces;
}

// branchType is the same constant for every branch; only the name, code and address come from the
// table.
Json branchJson(const BranchEntry& branch) {
    return {{"branchName", branch.name},
            {"branchCode", branch.code},
            {"branchType", "Chi nhánh"},
            {"branchAddress", branch.address}};
}

// wardId repeats wardCode, and wardType is fixed. When withBranches is false, "branchInfos" is
// still present, as an empty array, so the shape of the answer does not change.
Json districtJson(const District& district, bool withBranches) {
    Json wards = Json::array();
    for (const Ward& ward : district.wards) {
        wards.push_back({{"wardName", ward.name},
                         {"wardCode", ward.code},
                         {"wardType", "Phường"},
                         {"wardId", ward.code}});
    }
    Json branches = Json::array();
    for (const BranchEntry& branch : district.branches) {
        if (withBranches) {
            branches.push_back(branchJson(branch));
        }
    }
    return {{"districtName", district.name},
            {"districtCode", district.code},
            {"districtType", district.type},
            {"wardsInfos", wards},
            {"branchInfos", branches}};
}

// `picture` is the file name a client passes to cardPicture; `from` and `to` are the two ends of
// the painted gradient.
struct Card {
    const char* type;
    const char* title;
    const char* picture;
    QColor from;
    QColor to;
};

// The order matters: cards() takes index 0 as the classic offer and index 1 as the platinum one.
const std::vector<Card>& cardList() {
    static const std::vector<Card> cards{
        {"VELOR_CLASSIC", "Thẻ ghi nợ Kestal Velor Classic", "velor_classic.png",
         QColor(0xE1, 0x07, 0x00), QColor(0x7A, 0x04, 0x00)},
        {"VELOR_PLATINUM", "Thẻ ghi nợ Kestal Velor Platinum", "velor_platinum.png",
         QColor(0x4A, 0x4F, 0x5A), QColor(0x12, 0x14, 0x18)},
    };
    return cards;
}

// A card face without lettering: gradient, chip and the network's two circles.
QByteArray paintCard(const Card& card) {
    // Filled transparent first, so the area outside the rounded corners stays see-through in the
    // PNG.
    QImage image(640, 404, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs diagonally, from `from` at the top-left corner to `to` at the
    // bottom-right.
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, card.from);
    gradient.setColorAt(1, card.to);
    QPainterPath face;
    face.addRoundedRect(QRectF(image.rect()), 28, 28);
    painter.fillPath(face, gradient);
    painter.setBrush(QColor(0xE8, 0xC5, 0x6B));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(56, 150, 86, 66), 10, 10);
    painter.setBrush(QColor(255, 255, 255, 150));
    // Two circles of radius 42 whose centres are 56 px apart, so they overlap by 28 px. The second
    // one is fainter.
    painter.drawEllipse(QPointF(500, 330), 42, 42);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(QPointF(556, 330), 42, 42);
    painter.setBrush(QColor(255, 255, 255, 70));
    // Four bars of width 96 starting at x = 56, 176, 296 and 416, which leaves a 24 px gap between
    // neighbours.
    for (int group = 0; group < 4; ++group) {
        painter.drawRoundedRect(QRectF(56 + group * 120, 262, 96, 18), 9, 9);
    }
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded into `png` in memory through the QBuffer; nothing is written to disk.
    image.save(&buffer, "PNG");
    return png;
}

}  // namespace

// Each province lists its districts. With withBranches, it also collects the branches of all its
// districts, so each branch appears twice: under its district and under its province. For the
// first province that gives 1 + 2 + 1 = 4 branch entries at province level. Without withBranches,
// both branch lists are empty arrays.
nlohmann::ordered_json SandboxCatalogue::provinces(bool withBranches) {
    Json provinces = Json::array();
    for (const Province& province : catalogue()) {
        Json districts = Json::array();
        Json branches = Json::array();
        for (const District& district : province.districts) {
            districts.push_back(districtJson(district, withBranches));
            for (const BranchEntry& branch : district.branches) {
                if (withBranches) {
                    branches.push_back(branchJson(branch));
                }
            }
        }
        provinces.push_back({{"provinceName", province.name},
                             {"provinceCode", province.code},
                             {"provinceType", province.type},
                             {"districtsInfos", districts},
                             {"branchInfos", branches}});
    }
    return provinces;
}

// A linear search that returns the first entry whose code matches exactly, case included. For
// example, "KT105" yields the first province and its second district. An empty or unknown code
// gives nullopt, which serviceSubmission turns into blank branch fields.
std::optional<SandboxCatalogue::Branch> SandboxCatalogue::branch(const QString& code) {
    for (const Province& province : catalogue()) {
        for (const District& district : province.districts) {
            for (const BranchEntry& entry : district.branches) {
                if (code == QLatin1String(entry.code)) {
                    return Branch{
                        QString::fromUtf8(province.name), QString::fromUtf8(province.code),
                        QString::fromUtf8(district.name), QString::fromUtf8(district.code),
                        QString::fromUtf8(entry.name),    code,
                        QString::fromUtf8(entry.address)};
                }
            }
        }
    }
    return std::nullopt;
}

// Apart from cardType, title and urlImg, which are taken from cardList by index, the texts are
// fixed literals. instructionLink is always an empty string.
nlohmann::ordered_json SandboxCatalogue::cards() {
    const Json classic = {
        {"cardType", cardList()[0].type},
        {"title", cardList()[0].title},
        {"subTitle", "Chi tiêu hằng ngày"},
        {"urlImg", cardList()[0].picture},
        {"descriptionNew",
         {{{"title", "Ưu đãi"},
           {"content",
            {"Miễn phí phát hành thẻ năm đầu", "Hoàn tiền 0,3% cho mọi giao dịch mua sắm"}}},
          {{"title", "Hạn mức"}, {"content", {"Rút tiền mặt đến 50 000 000 VND mỗi ngày"}}}}},
        {"description", {"Thẻ ghi nợ quốc tế chi tiêu trong và ngoài nước"}},
        {"instructionLink", ""}};
    const Json platinum = {
        {"cardType", cardList()[1].type},
        {"title", cardList()[1].title},
        {"subTitle", "Đặc quyền du lịch"},
        {"urlImg", cardList()[1].picture},
        {"descriptionNew",
         {{{"title", "Ưu đãi"},
           {"content",
            {"Hoàn tiền 1% cho giao dịch ở nước ngoài", "Phòng chờ sân bay 4 lượt mỗi năm"}}},
          {{"title", "Phí thường niên"}, {"content", {"299 000 VND, miễn năm đầu"}}}}},
        {"description", {"Thẻ ghi nợ quốc tế hạng Platinum", "Bảo hiểm du lịch toàn cầu"}},
        {"instructionLink", ""}};
    return Json::array({classic, platinum});
}

// An unknown type gives an empty string, which confirmSigning writes as an empty cardName.
QString SandboxCatalogue::cardTitle(const QString& cardType) {
    for (const Card& card : cardList()) {
        if (cardType == QLatin1String(card.type)) {
            return QString::fromUtf8(card.title);
        }
    }
    return {};
}

// The picture is painted anew on each call; nothing is cached.
QByteArray SandboxCatalogue::cardPicture(const QString& fileName) {
    for (const Card& card : cardList()) {
        if (fileName == QLatin1String(card.picture)) {
            return paintCard(card);
        }
    }
    return {};
}

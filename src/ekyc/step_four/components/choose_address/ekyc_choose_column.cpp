/*
 * Builds the labelled layout shared by the choosers and their loading look. make stacks a label
 * over a box, and pair sets two columns side by side with equal stretch. addLevels puts the
 * province at full width above the district and leaf pair.
 */
#include "ekyc/step_four/components/choose_address/ekyc_choose_column.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ekyc/components/ekyc_medium_text.h"
#include "ekyc/components/ekyc_page_layout.h"
#include "ekyc/utils/ekyc_colors.h"
#include "ekyc/utils/ekyc_fonts.h"

namespace ekyc {

QWidget* EKycChooseColumn::make(const QString& label, QWidget* box, bool withErrorLine) {
    auto* column = new QWidget();
    auto* layout = EKycPageLayout::columnOf(column);
    layout->addWidget(new EKycMediumText(label, 14, 400, false, Qt::AlignLeft));
    layout->addSpacing(18);
    layout->addWidget(box);
    if (withErrorLine) {
        layout->addSpacing(8);
        // The line is added only when asked for, so callers that show no error get a shorter
        // column.
        layout->addWidget(
            new EKycTextLine(QString(), EKycFonts::kMedium, 12, 400, EKycColors::red()));
    }
    return column;
}

QWidget* EKycChooseColumn::pair(QWidget* left, QWidget* right) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // Beside a taller neighbour a column keeps its own height, its label level with the other.
    layout->addWidget(left, 1, Qt::AlignTop);
    layout->addWidget(right, 1, Qt::AlignTop);
    return row;
}

void EKycChooseColumn::addLevels(QVBoxLayout* column, QWidget* province, QWidget* district,
                                 const QString& leafLabel, QWidget* leaf, bool withErrorLine) {
    column->addWidget(
        new EKycMediumText(QStringLiteral("Tỉnh/ Thành phố"), 14, 400, false, Qt::AlignLeft));
    column->addSpacing(18);
    column->addWidget(province);
    column->addSpacing(16);
    // Both sides get the same withErrorLine, so the paired columns are built alike.
    column->addWidget(pair(make(QStringLiteral("Quận huyện"), district, withErrorLine),
                           make(leafLabel, leaf, withErrorLine)));
}

}  // namespace ekyc

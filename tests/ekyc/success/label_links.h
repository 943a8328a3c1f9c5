#pragma once

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QPoint>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// Where a piece of a rich-text label is drawn, so that a test taps it where a finger would.
// The label must be aligned to its top left; the piece is found in the label's plain text.
inline QPoint pointOfText(const QLabel* label, const QString& piece) {
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    document.setHtml(label->text());
    document.setTextWidth(label->contentsRect().width());
    // Lays the text out; the blocks have no lines before.
    document.size();
    const int start = document.toPlainText().indexOf(piece);
    if (start < 0) {
        return {-1, -1};
    }
    const int middle = start + piece.size() / 2;
    const QTextBlock block = document.findBlock(middle);
    const QTextLayout* layout = block.layout();
    const int inBlock = middle - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    const QPointF point =
        layout->position() + QPointF(line.cursorToX(inBlock) + 1, line.y() + line.height() / 2);
    return label->contentsRect().topLeft() + point.toPoint();
}

/*
 * Shows Shift JIS text in a Qt plain-text editor and converts between the text's byte offsets and
 * the editor's character positions, so callers work in bytes while Qt works in characters. Show
 * and MapText build the shown text and two lookup tables. A user edit only sets a flag, and
 * SyncEdits rebuilds text_ and the tables before any read of offsets or text. Colours and weights
 * live as per-block layout formats, which ColorAt reads back, and a Gutter child draws line
 * numbers in the left margin.
 */
#include "app/QtTextView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

#include "app/SjisText.h"
#include "app/SystemColors.h"
#include "text/CodePage932.h"

namespace pellucor::app {

// Sits in the view's left viewport margin and hands its size and painting back to the view, which
// places it in resizeEvent.
class QtTextView::Gutter : public QWidget {
 public:
  explicit Gutter(QtTextView* view) : QWidget(view), view_(view) {}
  QSize sizeHint() const override { return {view_->GutterWidth(), 0}; }

 protected:
  void paintEvent(QPaintEvent* event) override { view_->PaintGutter(event); }

 private:
  QtTextView* view_;
};

namespace {

QColor ToQColor(TextColor color) {
  return {color.red, color.green, color.blue};
}

QColor FromCoreColor(Color color) {
  // Red comes from the low byte, then green and blue: 0x00332211 gives red 0x11, green 0x22, blue
  // 0x33.
  return {color & 0xff, (color >> 8) & 0xff, (color >> 16) & 0xff};
}

}  // namespace

QtTextView::QtTextView(const QString& name, QWidget* parent, LineNumbers lineNumbers)
    : QPlainTextEdit(parent), lineNumbers_(lineNumbers), gutter_(new Gutter(this)) {
  setObjectName(name);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont font("Noto Sans Mono CJK JP");
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(10);
  setFont(font);
  // Sources are indented with tabs as an editor shows them: about two characters, not 80 pixels.
  setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 2);
  defaultFormat_.setForeground(palette().color(QPalette::Text));
  defaultFormat_.setFontWeight(QFont::Normal);
  // More blocks can need another digit, as going from 99 to 100 lines does, which widens the
  // gutter and so the left margin.
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateMargins(); });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    // A scroll moves the gutter's pixels by the same amount; any other repaint redraws only the
    // gutter band beside the changed rows.
    if (dy != 0) {
      gutter_->scroll(0, dy);
    } else {
      gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    }
  });
  connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    // Loads and format changes run with loading_ set, so only the user's typing marks the text as
    // edited; the byte text is rebuilt on the next read, not on every keystroke.
    if (loading_ || (removed == 0 && added == 0)) return;
    edited_ = true;
    if (notifications_ == ChangeNotifications::Attached) emit Changed();
  });
  UpdateMargins();
}

void QtTextView::MapText(QString* shown) const {
  // One entry per byte plus one for the end, so an offset equal to the text's size maps too;
  // byteOfPosition_ gets a final end entry likewise.
  positionOfByte_.assign(text_.size() + 1, 0);
  byteOfPosition_.clear();
  byteOfPosition_.reserve(text_.size() + 1);
  if (shown != nullptr) shown->reserve(static_cast<qsizetype>(text_.size()));
  std::uint32_t position = 0;
  // For "a\r\nb": 'a' is position 0, the CR is position 1, the LF also maps to 1, and 'b' is
  // position 2 at byte 3. The end gives positionOfByte_[4] = 3 and byteOfPosition_ = {0, 1, 3, 4}.
  // Both bytes of a double-byte character share one position.
  ForEachSjisCharacter(text_, [&](std::size_t offset, std::size_t length, char32_t codePoint) {
    // The LF of a CR LF pair belongs to the CR's line end.
    if (codePoint == U'\n' && offset > 0 && text_[offset - 1] == '\r') {
      positionOfByte_[offset] = position - 1;
      return;
    }
    for (std::size_t k = 0; k < length; ++k)
      positionOfByte_[offset + k] = position;
    byteOfPosition_.push_back(static_cast<std::uint32_t>(offset));
    ++position;
    // A lone CR or LF is also shown as one line break.
    if (shown != nullptr)
      shown->append(codePoint == U'\r' || codePoint == U'\n'
                        ? QChar('\n')
                        : QChar(static_cast<char16_t>(codePoint)));
  });
  positionOfByte_[text_.size()] = position;
  byteOfPosition_.push_back(static_cast<std::uint32_t>(text_.size()));
}

void QtTextView::SyncEdits() const {
  if (!edited_) return;
  edited_ = false;
  QString shown = toPlainText();
  // Every line end goes back as CR LF, so once the user has edited, a lone CR or LF from the
  // loaded text comes back as CR LF.
  shown.replace('\n', "\r\n");
  text_ = ToSjis(shown);
  MapText(nullptr);
}

int QtTextView::PositionOf(std::size_t offset) const {
  SyncEdits();
  return static_cast<int>(positionOfByte_[std::min(offset, text_.size())]);
}

std::size_t QtTextView::OffsetOf(int position) const {
  SyncEdits();
  // Negative positions read as 0, and positions past the end read as the last entry, the text's
  // size; in "a\r\nb", position 2 gives byte 3.
  const auto at = static_cast<std::size_t>(std::max(position, 0));
  return byteOfPosition_[std::min(at, byteOfPosition_.size() - 1)];
}

void QtTextView::Show(std::string text, const std::vector<ColoredRun>& runs) {
  // A rich edit control's text ends at a zero byte.
  if (const std::size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  // Neither the new text nor its colours are the user's edits.
  loading_ = true;
  // Folds any pending user edits into text_ first, so the comparison below sees what the document
  // holds.
  SyncEdits();
  // With no runs the text is set again even when equal, which also drops every earlier format.
  if (text == text_ && !runs.empty()) {
    // The same text coloured (as colouring does with the view's own text): only the formats
    // change, and the document is not built again.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
      block.layout()->clearFormats();
    QTextCursor start = textCursor();
    start.setPosition(0);
    setTextCursor(start);
    verticalScrollBar()->setValue(0);
  } else {
    text_ = std::move(text);
    edited_ = false;
    QString shown;
    MapText(&shown);
    setPlainText(shown);
  }

  // The runs, block by block: each block's layout takes its share of them at once.
  std::size_t run = 0;
  // run only moves forward, so runs are taken in order of their start; a run that crosses a line
  // break stays current and its rest goes to the next block.
  for (QTextBlock block = document()->begin(); block.isValid() && run < runs.size();
       block = block.next()) {
    const int blockStart = block.position();
    const int blockEnd = blockStart + block.length() - 1;  // the block's own characters
    QList<QTextLayout::FormatRange> formats;
    while (run < runs.size()) {
      const int start = PositionOf(runs[run].start);
      const int end = PositionOf(runs[run].start + runs[run].length);
      // Example: block "ab" at position 0 has blockEnd 2. A run over positions 1 to 4 gives a
      // range at 1 of length 1 here, then stops at the check below and goes on in the next block
      // from that block's start.
      if (start >= blockEnd && blockEnd > blockStart) break;
      const int from = std::max(start, blockStart);
      const int to = std::min(end, blockEnd);
      if (to > from) {
        QTextLayout::FormatRange range;
        range.start = from - blockStart;
        range.length = to - from;
        range.format.setForeground(FromCoreColor(runs[run].color));
        formats.append(range);
      }
      if (end > blockEnd) break;  // the run goes on in the next block
      ++run;
    }
    if (!formats.isEmpty()) block.layout()->setFormats(formats);
  }
  document()->markContentsDirty(0, document()->characterCount());
  loading_ = false;
}

std::string QtTextView::Text() const {
  SyncEdits();
  return text_;
}

void QtTextView::SetText(std::string_view text) {
  Show(std::string(text), {});
}

bool QtTextView::LoadRtf(std::string_view rtf) {
  if (plainText_ == PlainTextMode::On) {
    Show(std::string(rtf), {});
    return true;
  }
  RtfText read = ReadRtf(rtf);
  if (!read.ok()) return false;
  Show(std::move(read.text), read.runs);
  return true;
}

void QtTextView::SetPlainTextMode(PlainTextMode mode) {
  plainText_ = mode;
}

TextRange QtTextView::Selection() const {
  const QTextCursor cursor = textCursor();
  const std::size_t start = OffsetOf(cursor.selectionStart());
  // Both ends map back to bytes, so a selected line end counts as two: in "a\r\nb", positions 0 to
  // 2 give start 0 and length 3.
  return {start, OffsetOf(cursor.selectionEnd()) - start};
}

void QtTextView::SetSelection(TextRange range) {
  SyncEdits();
  // Clamped so the range lies inside the text: with 10 bytes, {8, 5} selects bytes 8 to 10.
  const std::size_t start = std::min(range.start, text_.size());
  const std::size_t end = start + std::min(range.length, text_.size() - start);
  QTextCursor cursor = textCursor();
  cursor.setPosition(PositionOf(start));
  cursor.setPosition(PositionOf(end), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

void QtTextView::AddFormat(TextRange range, const QTextCharFormat& format) {
  const int start = PositionOf(range.start);
  const int end = PositionOf(range.start + range.length);
  loading_ = true;
  for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    const int from = std::max(start, block.position());
    // The end stops before the block separator; a block holding only its separator gives to <=
    // from and is skipped.
    const int to = std::min(end, block.position() + block.length() - 1);
    if (to <= from) continue;
    QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    QTextLayout::FormatRange added;
    added.start = from - block.position();
    added.length = to - from;
    added.format = format;
    formats.append(added);  // later ranges are laid over earlier ones
    block.layout()->setFormats(formats);
    document()->markContentsDirty(block.position(), block.length());
  }
  loading_ = false;
}

void QtTextView::SetRangeColor(TextRange range, TextColor color) {
  QTextCharFormat format;
  format.setForeground(ToQColor(color));
  AddFormat(range, format);
}

void QtTextView::SetRangeWeight(TextRange range, FontWeight weight) {
  QTextCharFormat format;
  format.setFontWeight(weight == FontWeight::Bold ? QFont::Bold : QFont::Normal);
  AddFormat(range, format);
}

void QtTextView::SetDefaultAttributes(TextColor color, FontWeight weight) {
  defaultFormat_.setForeground(ToQColor(color));
  defaultFormat_.setFontWeight(weight == FontWeight::Bold ? QFont::Bold : QFont::Normal);
  QPalette colors = palette();
  // The palette's Text colour is the colour of unformatted text and the value ColorAt starts from.
  colors.setColor(QPalette::Text, ToQColor(color));
  setPalette(colors);
}

void QtTextView::ApplyDefaultAttributes(TextRange range) {
  AddFormat(range, defaultFormat_);
}

TextColor QtTextView::ColorAt(std::size_t offset) const {
  const int position = PositionOf(offset);
  const QTextBlock block = document()->findBlock(position);
  QColor shown = palette().color(QPalette::Text);
  if (block.isValid()) {
    const int inBlock = position - block.position();
    // Ranges are walked in order and the last covering one with a foreground wins, the same order
    // in which AddFormat lays them over each other; a weight-only range leaves the colour
    // unchanged.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
      if (inBlock >= range.start && inBlock < range.start + range.length &&
          range.format.hasProperty(QTextFormat::ForegroundBrush))
        shown = range.format.foreground().color();
    }
  }
  return {static_cast<std::uint8_t>(shown.red()), static_cast<std::uint8_t>(shown.green()),
          static_cast<std::uint8_t>(shown.blue())};
}

std::size_t QtTextView::LineOfOffset(std::size_t offset) const {
  return static_cast<std::size_t>(document()->findBlock(PositionOf(offset)).blockNumber());
}

std::optional<std::size_t> QtTextView::OffsetOfLine(std::size_t line) const {
  const QTextBlock block = document()->findBlockByNumber(static_cast<int>(line));
  if (!block.isValid()) return std::nullopt;
  return OffsetOf(block.position());
}

std::size_t QtTextView::FirstVisibleLine() const {
  return static_cast<std::size_t>(std::max(firstVisibleBlock().blockNumber(), 0));
}

std::size_t QtTextView::LineCount() const {
  return static_cast<std::size_t>(std::max(blockCount(), 1));
}

void QtTextView::ScrollLines(std::ptrdiff_t lines) {
  QScrollBar* bar = verticalScrollBar();
  // A QPlainTextEdit's vertical scroll bar counts lines, so the step adds directly, clamped to the
  // bar's range.
  bar->setValue(std::clamp(bar->value() + static_cast<int>(lines), bar->minimum(), bar->maximum()));
}

void QtTextView::SetMargins(int left, int right) {
  leftMargin_ = left;
  rightMargin_ = right;
  UpdateMargins();
}

void QtTextView::SetRepainting(Repainting repainting) {
  viewport()->setUpdatesEnabled(repainting == Repainting::Running);
  if (repainting == Repainting::Running) viewport()->update();
}

ChangeNotifications QtTextView::ChangeNotificationState() const {
  return notifications_;
}

void QtTextView::SetChangeNotifications(ChangeNotifications state) {
  notifications_ = state;
}

int QtTextView::DigitCount() const {
  // The smallest whole number not below log10(lines + 1): the digits of the largest number.
  int digits = 0;
  for (int lines = blockCount(); lines > 0; lines /= 10)
    ++digits;
  return digits;
}

int QtTextView::GutterWidth() const {
  if (lineNumbers_ == LineNumbers::Hidden) return 0;
  // Digits are sized by '8', plus 8 pixels for padding and the edge lines: 3 digits at 7 pixels
  // each give 29.
  return fontMetrics().horizontalAdvance(QLatin1Char('8')) * DigitCount() + 8;
}

void QtTextView::UpdateMargins() {
  setViewportMargins(GutterWidth() + leftMargin_, 0, rightMargin_, 0);
}

void QtTextView::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  const QRect area = contentsRect();
  gutter_->setGeometry(QRect(area.left(), area.top(), GutterWidth(), area.height()));
}

void QtTextView::PaintGutter(QPaintEvent* event) {
  const int width = gutter_->width();
  if (width == 0) return;
  QPainter painter(gutter_);
  const QRect area = event->rect();
  // The face of a button, a light and a dark line at its right edge, and the view's own
  // background between it and the text; the numbers in black, zero-padded to the same width.
  painter.fillRect(QRect(width - 4, area.top(), 4, area.height()), palette().color(QPalette::Base));
  painter.fillRect(QRect(0, area.top(), width - 2, area.height()),
                   FromCoreColor(QtSystemColor(15)));
  painter.setPen(FromCoreColor(QtSystemColor(20)));
  painter.drawLine(width - 4, area.top(), width - 4, area.bottom());
  painter.setPen(FromCoreColor(QtSystemColor(16)));
  painter.drawLine(width - 3, area.top(), width - 3, area.bottom());
  painter.setPen(Qt::black);
  const int digits = DigitCount();
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  // Stops at the first block below the dirty rectangle; blocks above it are stepped over without
  // drawing.
  while (block.isValid() && top <= area.bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= area.top())
      painter.drawText(2, top, width - 6, height, Qt::AlignLeft,
                       QString("%1").arg(block.blockNumber() + 1, digits, 10, QLatin1Char('0')));
    block = block.next();
    top += height;
  }
}

}  // namespace pellucor::app

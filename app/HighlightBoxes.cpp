/*
 * Puts a search row at the top of the page that holds each browser named in kBoxes. A row holds a
 * line edit or an editable combo box, a search button and a paste button. The search button and
 * the Return key both run HighlightSearch on the box's text, passed through ToSjis, against that
 * row's browser. The paste button replaces the text with the clipboard's, passed through FromSjis,
 * and on combo box rows also runs the search.
 */
#include "app/HighlightBoxes.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "analysis/PageHighlight.h"
#include "app/PageWidgets.h"
#include "app/QtBrowser.h"
#include "app/SjisText.h"
#include "ports/Clipboard.h"
#include "ports/EventPump.h"

namespace pellucor::app {
namespace {

enum class BoxKind { Edit, ComboBox };
// Search makes the paste button run the search straight after filling the box. Nothing only fills
// it.
enum class AfterPaste { Nothing, Search };

// The boxes in the order of their table: box, search button, paste button, browser.
struct HighlightBox {
  const char* box;
  BoxKind kind;
  const char* search;
  const char* paste;
  AfterPaste afterPaste;
  const char* browser;
};
// Each browser name must be one that PageWidgets::Browser resolves, since the result is used
// without a check. The search and paste names become the buttons' object names.
constexpr HighlightBox kBoxes[] = {
    {"edSearchAndHighlight", BoxKind::Edit, "sbNSBaseSearch", "sbNSBasePaste", AfterPaste::Nothing,
     "WebBrowserNSBase"},
    {"edDLTargetSearchAndHighlight", BoxKind::Edit, "sbNSTargetSearch", "sbNSTargetSearchPaste",
     AfterPaste::Nothing, "WebBrowserNSTarget"},
    {"ComboBoxWBBrowserSearch", BoxKind::ComboBox, "sbDLWebBrowserSearch",
     "sbDLWebBrowserSearchPaste", AfterPaste::Search, "WebBrowserDownload"},
    {"ComboBoxWBBrowserLocalSearch", BoxKind::ComboBox, "sbDLWebBrowserLocalSearch",
     "sbDLWebBrowserLocalSearchPaste", AfterPaste::Search, "WebBrowserDownloadResult"},
    {"ComboBoxLocalBrowserSearch", BoxKind::ComboBox, "sbDLLocalBrowserSearch",
     "sbDLLocalBrowserSearchPaste", AfterPaste::Search, "WebBrowserConfirmLocalFile"},
};

QToolButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(QString::fromUtf8(caption));
  button->setToolTip(button->text());
  return button;
}

}  // namespace

void AddHighlightBoxes(const PageWidgets& pages, Clipboard& clipboard, EventPump& pump) {
  for (const HighlightBox& place : kBoxes) {
    QtBrowser* browser = pages.Browser(place.browser);
    // The row goes into the browser's parent widget, next to the browser and not inside it.
    QWidget* page = browser->parentWidget();
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QLineEdit* line = nullptr;
    if (place.kind == BoxKind::Edit) {
      line = new QLineEdit(row);
      line->setObjectName(place.box);
      layout->addWidget(line, 1);
    } else {
      auto* combo = new QComboBox(row);
      combo->setObjectName(place.box);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setCompleter(nullptr);  // the words typed are the words searched
      // For a combo box, its inner line edit stands in for the plain edit, so the connections
      // below treat both kinds alike.
      line = combo->lineEdit();
      layout->addWidget(combo, 1);
    }
    QToolButton* search = Button(place.search, "一括検索", row);
    QToolButton* paste = Button(place.paste, "貼付け", row);
    layout->addWidget(search);
    layout->addWidget(paste);
    // Index 0 places the row above the browser. A page whose layout is not a box layout keeps the
    // row as a child but does not lay it out.
    if (auto* column = qobject_cast<QBoxLayout*>(page->layout())) column->insertWidget(0, row);

    // pump is captured by reference, so the EventPump must outlive these connections.
    // HighlightSearch's result is discarded.
    const auto run = [line, browser, &pump] {
      (void)HighlightSearch(ToSjis(line->text()), *browser, pump);
    };
    // With browser as the context object, each connection ends when that browser is destroyed.
    QObject::connect(search, &QToolButton::clicked, browser, run);
    QObject::connect(line, &QLineEdit::returnPressed, browser, run);
    QObject::connect(paste, &QToolButton::clicked, browser,
                     [line, run, &clipboard, afterPaste = place.afterPaste] {
                       line->setText(FromSjis(clipboard.Text()));
                       if (afterPaste == AfterPaste::Search) run();
                     });
  }
}

}  // namespace pellucor::app

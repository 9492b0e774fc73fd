/*
 * Splits a page into the stretches that can hold a reference and those that cannot, and then
 * drops, blanks or hides the second kind. SpanCollector reads the page once in Collect. It hands
 * text runs to Text, tags to Tag and Attributes, and script bodies and event handlers to Script,
 * and all of these feed Add. NonReferenceSpans, ReferencePositionsOnly and both
 * HideNonReferenceTextIn overloads build on that list. RestoreNonReferenceTextIn undoes the hiding
 * through the kTextMark place marks. StyleSheetReferencesOnly is a separate scanner that copies
 * the url() and @import references out of CSS.
 */
#include "html/ReferencePositions.h"

#include <algorithm>
#include <array>

#include "html/PlaceMarks.h"
#include "text/ShiftJis.h"

namespace pellucor {
namespace {

// HideNonReferenceTextIn refuses any page that already holds this byte, so that the page's own
// bytes are not later read as marks.
constexpr char kMarkStart = '\x03';
constexpr MarkKind kTextMark{kMarkStart, 'T', '\x04'};

bool IsBlank(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == '\f';
}

bool StartsWithIgnoringCase(std::string_view text, std::size_t at, std::string_view prefix) {
  // at must be at most text.size(), or the subtraction wraps around.
  return text.size() - at >= prefix.size() &&
         EqualIgnoringAsciiCase(text.substr(at, prefix.size()), prefix);
}

// Attributes whose value a browser loads or follows, and those that lazy-loading scripts
// load in place of src and srcset.
bool IsReferenceAttribute(std::string_view name) {
  static constexpr std::array<std::string_view, 28> kNames = {
      "data-src", "data-srcset", "data-original", "data-lazy-src", "data-lazy-srcset", "href",
      "src",      "srcset",      "background",    "action",        "formaction",       "data",
      "poster",   "codebase",    "archive",       "longdesc",      "usemap",           "cite",
      "lowsrc",   "dynsrc",      "style",         "classid",       "profile",          "manifest",
      "icon",     "integrity",   "xlink:href",    "imagesrcset"};
  // A linear scan over the 28 names, compared without ASCII case, so "HREF" and "Src" both count.
  for (const std::string_view known : kNames)
    if (EqualIgnoringAsciiCase(name, known)) return true;
  return false;
}

// A string literal of a script that is a file reference as a whole: a name with one of the
// extensions of the files a page loads, with no blank and nothing an expression or a text
// would hold.
bool IsFileLiteral(std::string_view literal) {
  if (literal.empty()) return false;
  for (const char byte : literal) {
    const auto value = static_cast<unsigned char>(byte);
    // Control bytes, the blank and every byte of 0x80 and above end the test, so a literal holding
    // Shift_JIS text or a space is never taken for a file.
    if (value < 0x21 || value >= 0x80) return false;
    switch (byte) {
      case '"':
      case '\'':
      case '`':
      case '\\':
      case '<':
      case '>':
      case '(':
      case ')':
      case '{':
      case '}':
      case '+':
      case ',':
      case ';':
      case '*':
      case '|':
        return false;
      default:
        break;
    }
  }
  // The query and fragment are cut off before the extension is read, so "lib/a.js?v=2" is judged
  // as "lib/a.js".
  std::string_view path = literal.substr(0, literal.find_first_of("?#"));
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  if (dot <= nameStart) return false;  // ".js", "img/.gif": no name
  const std::string_view extension = path.substr(dot + 1);
  // The extension is what follows the last dot of the path. So "a.min.js" gives "js" and counts,
  // while "a.json" gives "json" and does not.
  for (const std::string_view known : {"gif", "jpg", "jpeg", "png", "swf", "css", "js"})
    if (EqualIgnoringAsciiCase(extension, known)) return true;
  return false;
}

// A script element's type under which a browser runs it.
bool IsScriptType(std::string_view type) {
  // Parameters after ";" and blanks at both ends are dropped, so " text/javascript; charset=x "
  // reads as "text/javascript".
  type = type.substr(0, type.find(';'));
  while (!type.empty() && IsBlank(type.front()))
    type.remove_prefix(1);
  while (!type.empty() && IsBlank(type.back()))
    type.remove_suffix(1);
  // An empty type counts as a running script.
  if (type.empty()) return true;
  for (const std::string_view known :
       {"module", "text/javascript", "application/javascript", "text/ecmascript",
        "application/ecmascript", "application/x-javascript", "text/jscript", "text/x-javascript"})
    if (EqualIgnoringAsciiCase(type, known)) return true;
  return false;
}

// Gathers the non-reference spans of a page (Collect) or of a bare script (CollectScript) in page
// order. preDepth_ and runsAsScript_ carry state from one tag to the next, so the page must be
// read front to back. Both collectors move spans_ out, so each instance serves one collection
// only.
class SpanCollector {
 public:
  explicit SpanCollector(std::string_view page) : page_(page) {}

  std::vector<TextSpan> Collect() {
    std::size_t at = 0;
    while (at < page_.size()) {
      const std::size_t open = page_.find('<', at);
      const std::size_t textEnd = open == std::string_view::npos ? page_.size() : open;
      if (open == std::string_view::npos) {
        Text(at, textEnd);
        break;
      }
      const std::size_t after = open + 1;
      // Zero when the "<" is the last byte, which sends it to the plain-text branch.
      const auto next = after < page_.size() ? static_cast<unsigned char>(page_[after]) : 0;
      // Checked before the "<!" branch so that a comment runs to "-->" and not to the first ">".
      if (page_.substr(open).starts_with("<!--")) {
        Text(at, open);
        const std::size_t close = page_.find("-->", open + 4);
        at = close == std::string_view::npos ? page_.size() : close + 3;
        Add(open, at);
      } else if (next == '!' || next == '?') {
        Text(at, open);
        const std::size_t close = page_.find('>', after);
        at = close == std::string_view::npos ? page_.size() : close + 1;
        // The XML declaration names the page's charset.
        if (!StartsWithIgnoringCase(page_, open, "<?xml ")) Add(open, at);
      } else if (IsAsciiLetter(next) ||
                 (next == '/' && after + 1 < page_.size() &&
                  IsAsciiLetter(static_cast<unsigned char>(page_[after + 1])))) {
        Text(at, open);
        // For script, style, title, textarea and xmp, Tag returns the start of the end tag. The
        // next round then reads that end tag as a tag.
        at = Tag(open);
      } else {
        // A "<" that opens no markup is text; the run goes on after it.
        const std::size_t more = page_.find('<', after);
        const std::size_t end = more == std::string_view::npos ? page_.size() : more;
        Text(at, end);
        at = end;
        continue;
      }
    }
    return std::move(spans_);
  }

  std::vector<TextSpan> CollectScript() {
    Script(0, page_.size());
    return std::move(spans_);
  }

 private:
  // Empty stretches are dropped. A stretch that starts where the last one ended and has the same
  // script flag extends it, so no two touching spans share a flag.
  void Add(std::size_t begin, std::size_t end, bool script = false) {
    if (begin >= end) return;
    if (!spans_.empty() && spans_.back().end == begin && spans_.back().script == script) {
      spans_.back().end = end;
      return;
    }
    spans_.push_back({begin, end, script});
  }

  // Text between tags; outside a pre the blanks at its ends stay with the markup, so that a
  // line of blanks between tags is still a blank line.
  void Text(std::size_t begin, std::size_t end) {
    if (preDepth_ == 0) {
      while (begin < end && IsBlank(page_[begin]))
        ++begin;
      while (end > begin && IsBlank(page_[end - 1]))
        --end;
    }
    Add(begin, end);
  }

  // The tag at `open`, its attributes and, for elements whose content is no markup, the
  // content up to the end tag; returns where the scan goes on.
  std::size_t Tag(std::size_t open) {
    // Collect calls this only where "<" is followed by a letter, or by "/" and a letter, so open +
    // 1 is in range.
    const bool endTag = page_[open + 1] == '/';
    std::size_t at = open + (endTag ? 2 : 1);
    const std::size_t nameStart = at;
    // The name stops at a blank, ">" or "/", so "<br/>" gives "br".
    while (at < page_.size() && !IsBlank(page_[at]) && page_[at] != '>' && page_[at] != '/')
      ++at;
    const std::string_view name = page_.substr(nameStart, at - nameStart);
    // pre and listing nest by count. An end tag with none open leaves the depth at zero rather
    // than going below it.
    if (EqualIgnoringAsciiCase(name, "pre") || EqualIgnoringAsciiCase(name, "listing")) {
      if (endTag) {
        if (preDepth_ > 0) --preDepth_;
      } else {
        ++preDepth_;
      }
    }
    // Attributes also sets runsAsScript_ from the tag's type attribute, which the script branch
    // below reads.
    const std::size_t tagEnd = Attributes(at, name);
    // End tags, and tags cut off by the end of the page, have no content to read.
    if (endTag || tagEnd >= page_.size()) return tagEnd;
    for (const std::string_view raw : {"script", "style", "title", "textarea", "xmp"}) {
      if (!EqualIgnoringAsciiCase(name, raw)) continue;
      const std::string closing = "</" + std::string(raw);
      // The end tag is found without regard to ASCII case. An unclosed element runs to the end of
      // the page.
      std::size_t close = FindText(page_, closing, tagEnd, CaseMode::IgnoreAsciiCase);
      if (close == std::string_view::npos) close = page_.size();
      // A running script is sifted for file literals, and a data-block script is set aside whole
      // with the script flag. Style contents stay as reference positions. Title, textarea and xmp
      // contents are set aside as plain text.
      if (raw == "script" && runsAsScript_)
        Script(tagEnd, close);
      else if (raw == "script")
        Add(tagEnd, close, true);
      else if (raw != "style")
        Add(tagEnd, close);
      return close;
    }
    return tagEnd;
  }

  // The attributes from `at` to the tag's ">"; returns the offset after it.
  std::size_t Attributes(std::size_t at, std::string_view tagName) {
    // Reset for every tag so that a script element with no type runs; a type attribute below
    // overrides it.
    runsAsScript_ = true;
    const bool meta = EqualIgnoringAsciiCase(tagName, "meta");
    const bool param = EqualIgnoringAsciiCase(tagName, "param");
    bool declares = false;
    // The whole tag up to its first ">" is searched for "http-equiv" before any attribute is read.
    // This way content is kept even when it comes before http-equiv.
    if (meta) {
      const std::size_t close = page_.find('>', at);
      const std::string_view tag =
          page_.substr(at, close == std::string_view::npos ? page_.npos : close - at);
      declares = ContainsText(tag, "http-equiv", CaseMode::IgnoreAsciiCase);
    }
    while (at < page_.size()) {
      // Blanks and stray slashes between attributes are skipped, so "<img/src=a>" still reads src.
      while (at < page_.size() && (IsBlank(page_[at]) || page_[at] == '/'))
        ++at;
      if (at >= page_.size()) return at;
      if (page_[at] == '>') return at + 1;
      const std::size_t nameStart = at;
      while (at < page_.size() && !IsBlank(page_[at]) && page_[at] != '=' && page_[at] != '>' &&
             page_[at] != '/')
        ++at;
      const std::string_view name = page_.substr(nameStart, at - nameStart);
      std::size_t look = at;
      while (look < page_.size() && IsBlank(page_[look]))
        ++look;
      // An attribute without "=" has no value to set aside; the loop goes on from the end of its
      // name.
      if (look >= page_.size() || page_[look] != '=') continue;
      at = look + 1;
      while (at < page_.size() && IsBlank(page_[at]))
        ++at;
      if (at >= page_.size()) return at;
      std::size_t valueStart = at;
      std::size_t valueEnd = at;
      if (page_[at] == '"' || page_[at] == '\'') {
        // A quoted value runs to the matching quote, even across ">". An unclosed one runs to the
        // end of the page.
        const std::size_t close = page_.find(page_[at], at + 1);
        valueStart = at + 1;
        valueEnd = close == std::string_view::npos ? page_.size() : close;
        at = close == std::string_view::npos ? page_.size() : close + 1;
      } else {
        while (at < page_.size() && !IsBlank(page_[at]) && page_[at] != '>')
          ++at;
        valueEnd = at;
      }
      // The last type attribute of the tag decides whether the script body that follows is read as
      // code.
      if (EqualIgnoringAsciiCase(name, "type"))
        runsAsScript_ = IsScriptType(page_.substr(valueStart, valueEnd - valueStart));
      // Values of reference attributes, declaring meta attributes and param values stay in the
      // page; every other value is set aside below.
      if (IsReferenceAttribute(name) ||
          (meta &&
           (EqualIgnoringAsciiCase(name, "charset") || EqualIgnoringAsciiCase(name, "http-equiv") ||
            (declares && EqualIgnoringAsciiCase(name, "content")))) ||
          (param && EqualIgnoringAsciiCase(name, "value")))
        continue;
      // Handlers such as onclick are sifted as script. An attribute named just "on" is plain text.
      if (name.size() > 2 && StartsWithIgnoringCase(name, 0, "on"))
        Script(valueStart, valueEnd);
      else
        Add(valueStart, valueEnd);
    }
    return at;
  }

  // Script text: every whole string literal that names a file stays, the rest is set aside.
  // Comments are skipped so that a quote in them starts no literal.
  void Script(std::size_t begin, std::size_t end) {
    std::size_t gap = begin;
    std::size_t at = begin;
    while (at < end) {
      const char byte = page_[at];
      // A Shift_JIS lead byte and its trail byte are stepped over together, so a trail byte that
      // equals a quote or "/" starts nothing.
      if (IsLeadByte(static_cast<unsigned char>(byte))) {
        at += 2;
      } else if (byte == '/' && at + 1 < end && page_[at + 1] == '/') {
        const std::size_t line = page_.find('\n', at);
        // A line comment ends before its newline, or at end when that newline lies past the
        // script.
        at = line == std::string_view::npos || line > end ? end : line;
      } else if (byte == '/' && at + 1 < end && page_[at + 1] == '*') {
        const std::size_t close = page_.find("*/", at + 2);
        at = close == std::string_view::npos || close + 2 > end ? end : close + 2;
      } else if (byte == '"' || byte == '\'' || byte == '`') {
        std::size_t close = at + 1;
        // Single and double quotes stop at a newline, backticks do not. A backslash or a lead byte
        // makes the next byte be skipped as well.
        while (close < end && page_[close] != byte && (byte == '`' || page_[close] != '\n')) {
          if (IsLeadByte(static_cast<unsigned char>(page_[close])) || page_[close] == '\\') ++close;
          ++close;
        }
        // An unclosed literal leaves the scan at the newline or end where it stopped, and its text
        // stays set aside.
        if (close >= end || page_[close] != byte) {
          at = close;
          continue;
        }
        // Backtick literals are never kept. A kept literal closes the gap just before its opening
        // quote, and the next gap opens after its closing quote, so the quotes stay in the page.
        if (byte != '`' && IsFileLiteral(page_.substr(at + 1, close - at - 1))) {
          Add(gap, at, true);
          gap = close + 1;
        }
        at = close + 1;
      } else {
        ++at;
      }
    }
    // The last gap is added even when empty, since Add drops it then.
    Add(gap, end, true);
  }

  std::string_view page_;
  std::vector<TextSpan> spans_;
  // Whether the script element of the tag last read runs: data blocks (JSON, templates) name
  // nothing the page loads.
  bool runsAsScript_ = true;
  int preDepth_ = 0;
};

std::string MarkOf(std::size_t index) {
  return PlaceMark(kTextMark, index);
}

// The end of a CSS string that opens at `open`, after its closing quote; the end of the text
// when it is not closed.
std::size_t CssStringEnd(std::string_view sheet, std::size_t open) {
  std::size_t at = open + 1;
  while (at < sheet.size() && sheet[at] != sheet[open] && sheet[at] != '\n') {
    if (IsLeadByte(static_cast<unsigned char>(sheet[at])) || sheet[at] == '\\') ++at;
    ++at;
  }
  // at + 1 steps over the closing quote. The min keeps an unclosed string, or an escape at the
  // very end, within the sheet.
  return std::min(at + 1, sheet.size());
}

}  // namespace

std::string StyleSheetReferencesOnly(std::string_view sheet) {
  std::string result;
  std::size_t at = 0;
  while (at < sheet.size()) {
    const char byte = sheet[at];
    // Lead bytes are stepped in pairs, as in Script, so a trail byte never starts a comment, a
    // string or "url(".
    if (IsLeadByte(static_cast<unsigned char>(byte))) {
      at += 2;
    } else if (byte == '/' && at + 1 < sheet.size() && sheet[at + 1] == '*') {
      const std::size_t close = sheet.find("*/", at + 2);
      at = close == std::string_view::npos ? sheet.size() : close + 2;
    } else if (byte == '"' || byte == '\'') {
      // Strings outside url() and @import are skipped whole and give nothing.
      at = CssStringEnd(sheet, at);
    } else if (StartsWithIgnoringCase(sheet, at, "url(")) {
      std::size_t close = at + 4;
      while (close < sheet.size() && IsBlank(sheet[close]))
        ++close;
      // A quoted address is skipped as a string first, so a ")" inside the quotes does not end the
      // url().
      if (close < sheet.size() && (sheet[close] == '"' || sheet[close] == '\''))
        close = CssStringEnd(sheet, close);
      close = sheet.find(')', close);
      const std::size_t end = close == std::string_view::npos ? sheet.size() : close + 1;
      // Copied from "url(" through ")" as written; an unclosed one runs to the end of the sheet.
      result.append(sheet, at, end - at);
      result += '\n';
      at = end;
    } else if (StartsWithIgnoringCase(sheet, at, "@import")) {
      std::size_t name = at + 7;
      while (name < sheet.size() && IsBlank(sheet[name]))
        ++name;
      if (name < sheet.size() && (sheet[name] == '"' || sheet[name] == '\'')) {
        const std::size_t end = CssStringEnd(sheet, name);
        result += "@import ";
        result.append(sheet, name, end - name);
        result += '\n';
        at = end;
      } else {
        at = name;  // "@import url(...)" is read as the url() it holds
      }
    } else {
      ++at;
    }
  }
  return result;
}

// Copies out what the script spans leave between them: each kept literal with its quotes. For
// example, "var a = 'img/a.gif';" gives " 'img/a.gif'" and a newline.
std::string ScriptReferencesOnly(std::string_view script) {
  std::string result;
  std::size_t copied = 0;
  for (const TextSpan& span : SpanCollector(script).CollectScript()) {
    if (span.begin > copied) {
      result += ' ';
      result.append(script, copied, span.begin - copied);
      result += '\n';
    }
    copied = span.end;
  }
  if (copied < script.size()) {
    result += ' ';
    result.append(script, copied);
    result += '\n';
  }
  return result;
}

std::vector<TextSpan> NonReferenceSpans(std::string_view page) {
  return SpanCollector(page).Collect();
}

// Each script span leaves one blank so that the literals it parted do not join; text spans leave
// nothing.
std::string ReferencePositionsOnly(std::string_view page) {
  std::string result;
  result.reserve(page.size());
  std::size_t copied = 0;
  for (const TextSpan& span : NonReferenceSpans(page)) {
    result.append(page, copied, span.begin - copied);
    if (span.script) result += ' ';
    copied = span.end;
  }
  result.append(page, copied);
  return result;
}

HiddenText HideNonReferenceTextIn(std::string& page) {
  return HideNonReferenceTextIn(page, [](std::string_view) { return true; });
}

HiddenText HideNonReferenceTextIn(std::string& page,
                                  const std::function<bool(std::string_view stretch)>& which) {
  HiddenText hidden;
  // The page is left untouched and nothing is hidden, so the page's own bytes can never pass for
  // marks.
  if (page.find(kMarkStart) != std::string::npos) return hidden;
  const std::vector<TextSpan> spans = NonReferenceSpans(page);
  if (spans.empty()) return hidden;
  std::string result;
  result.reserve(page.size());
  std::size_t copied = 0;
  for (const TextSpan& span : spans) {
    // A stretch that which rejects stays in the page and takes no index. So a mark's index is its
    // piece's place in hidden.pieces.
    if (!which(std::string_view(page).substr(span.begin, span.end - span.begin))) continue;
    result.append(page, copied, span.begin - copied);
    result += MarkOf(hidden.pieces.size());
    hidden.pieces.emplace_back(page, span.begin, span.end - span.begin);
    copied = span.end;
  }
  // When nothing was hidden, result is dropped and the page stays as it was.
  if (hidden.pieces.empty()) return hidden;
  result.append(page, copied);
  page = std::move(result);
  return hidden;
}

void RestoreNonReferenceTextIn(std::string& page, const HiddenText& hidden) {
  // Marks that a pass cut, or whose index has no piece, stay in the page as they are.
  PutBackMarkedPieces(page, kTextMark, hidden.pieces);
}

}  // namespace pellucor

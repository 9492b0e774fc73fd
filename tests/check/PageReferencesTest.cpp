/*
 * Tests FindPageReferences by flattening its result into "kind:text" strings and comparing them
 * with expected rows. Found lists the references first, then the inline styles, then the srcdoc
 * documents, so each row's expected order follows that grouping rather than where things sit in
 * the page. One table covers elements and attributes that load something, one covers markup that
 * must yield nothing at all, and a last test covers which base element supplies baseHref.
 */
#include "check/PageReferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellucor {
namespace {

using Strings = std::vector<std::string>;

// The references as "kind:text" (resource, sheet, frame, refresh), inline style as "style:" or
// "attribute:" and srcdoc as "srcdoc:", so that a table row reads like the page.
Strings Found(std::string_view page) {
  // The result keeps references, styles and srcdoc documents in separate lists, so their relative
  // order in the page is lost here.
  const PageReferences found = FindPageReferences(page);
  Strings lines;
  for (const PageReference& reference : found.references) {
    // Any kind other than StyleSheet, Frame or Refresh prints as "resource:", so a kind not named
    // here is indistinguishable from a plain resource in these tests.
    const char* kind = reference.kind == PageReferenceKind::StyleSheet ? "sheet:"
                       : reference.kind == PageReferenceKind::Frame    ? "frame:"
                       : reference.kind == PageReferenceKind::Refresh  ? "refresh:"
                                                                       : "resource:";
    // kind is a const char*, and operator+ with the std::string text yields a new std::string,
    // e.g. "sheet:" + "a.css" gives "sheet:a.css".
    lines.push_back(kind + reference.text);
  }
  // Only CssSource::StyleSheet prints as "style:"; every other source, such as a style attribute,
  // prints as "attribute:", with its character references already decoded.
  for (const InlineStyle& style : found.styles)
    lines.push_back((style.source == CssSource::StyleSheet ? "style:" : "attribute:") + style.text);
  // srcdoc text arrives decoded, so the "srcdoc wins over src" row expects real quotes where the
  // page had &quot;.
  for (const std::string& document : found.inlineDocuments)
    lines.push_back("srcdoc:" + document);
  return lines;
}

// Each case pairs a page with the exact list Found must return, order included.
TEST(FindPageReferences, ElementsThatLoadResources) {
  struct Case {
    const char* name;
    std::string page;
    Strings expected;
  } cases[] = {
      {"image", "<img src='a.gif'>", {"resource:a.gif"}},
      {"character references decoded",
       "<img src=\"a.cgi?x=1&amp;y=2&#x41;\">",
       {"resource:a.cgi?x=1&y=2A"}},
      {"srcset candidates",
       "<img src=a.gif srcset='b.gif 2x, c%20d.gif 3x'>",
       {"resource:a.gif", "resource:b.gif", "resource:c%20d.gif"}},
      {"script", "<script src='s.js'></script>", {"resource:s.js"}},
      {"style sheet link", "<link rel='Alternate StyleSheet' href='a.css'>", {"sheet:a.css"}},
      {"loaded links",
       "<link rel='shortcut icon' href='f.ico'><link rel=preload href=p.woff>"
       "<link rel=modulepreload href=m.js><link rel=manifest href=m.json>",
       {"resource:f.ico", "resource:p.woff", "resource:m.js", "resource:m.json"}},
      {"preloaded image set",
       "<link rel=preload as=image imagesrcset='i1.png 1x, i2.png 2x'>",
       {"resource:i1.png", "resource:i2.png"}},
      {"links that load nothing",
       "<link rel=canonical href=c.html><link rel=next href=n.html><link href=x.css>",
       {}},
      {"frames", "<frameset><frame src='f.html'></frameset>", {"frame:f.html"}},
      {"inline frame", "<iframe src='i.html'></iframe>", {"frame:i.html"}},
      {"srcdoc wins over src",
       "<iframe srcdoc='<img src=&quot;x.gif&quot;>' src='no.html'>",
       {"srcdoc:<img src=\"x.gif\">"}},
      {"media",
       "<video src=v.mp4 poster=p.jpg><source src=s.webm></video><audio src=a.ogg>",
       {"resource:v.mp4", "resource:p.jpg", "resource:s.webm", "resource:a.ogg"}},
      {"picture sources",
       "<picture><source srcset='w.webp 1x'><img src=i.jpg></picture>",
       {"resource:w.webp", "resource:i.jpg"}},
      {"object and embed",
       "<object data=o.swf></object><embed src=e.swf>",
       {"resource:o.swf", "resource:e.swf"}},
      {"image button, not other inputs",
       "<input type=IMAGE src=b.gif><input type=text src=t.gif>",
       {"resource:b.gif"}},
      {"backgrounds",
       "<body background=bg.gif><table background=t.gif><tr><td background=d.gif>"
       "<th background=h.gif></table>",
       {"resource:bg.gif", "resource:t.gif", "resource:d.gif", "resource:h.gif"}},
      {"SVG image, href before xlink:href",
       "<svg><image xlink:href='x.png'/><image href='h.png' xlink:href='old.png'/></svg>",
       {"resource:x.png", "resource:h.png"}},
      {"HTML image tag is an img", "<image src=i.gif>", {"resource:i.gif"}},
      {"style element and attribute",
       "<style>a{b:url(s.gif)}</style><p style='background:url(&quot;p.gif&quot;)'>",
       {"style:a{b:url(s.gif)}", "attribute:background:url(\"p.gif\")"}},
      {"after a noscript",
       "<noscript><img src=n.gif></noscript><img src=after.gif>",
       {"resource:after.gif"}},
      {"SVG style", "<svg><style>a{b:url(v.gif)}</style></svg>", {"style:a{b:url(v.gif)}"}},
      {"refresh",
       "<head><meta http-equiv=\"refresh\" content=\"0; url=target.html\"></head>",
       {"refresh:target.html"}},
      {"refresh in upper case, quoted, in the body",
       "<body><META HTTP-EQUIV=Refresh CONTENT=\"0;URL='/dir/t.html'\">",
       {"refresh:/dir/t.html"}},
      {"only the first refresh acted on",
       "<meta http-equiv=refresh content=later><meta http-equiv=refresh content='1;url=a.html'>"
       "<meta http-equiv=refresh content='0;url=b.html'>",
       {"refresh:a.html"}},
  };
  // SCOPED_TRACE tags a failure with the case name, and EXPECT_EQ does not stop the loop, so every
  // case runs even after one fails.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Found(c.page), c.expected);
  }
}

// What a browser does not load by itself when it shows the page.
TEST(FindPageReferences, WhatLoadsNothing) {
  // These cases carry no expected list, because every one of them must produce nothing.
  struct Case {
    const char* name;
    std::string page;
  } cases[] = {
      {"navigation", "<a href='http://example.com/'>x</a><form action='http://e/'></form>"},
      {"comment", "<!-- <img src='c.gif'> -->"},
      {"script text", "<script>document.write('<img src=w.gif>')</script>"},
      {"template", "<template><img src='t.gif'></template>"},
      {"noscript in the head",
       "<noscript><img src='n.gif'><p style='background:url(p.gif)'>"
       "</noscript>"},
      {"noscript in the body", "<body><p><noscript><img src='n.gif'></NOSCRIPT>"},
      {"text that looks like a tag", "<textarea><img src='t.gif'></textarea>"},
      {"attribute of another element", "<div src='d.gif' background='b.gif'></div>"},
      {"refresh of the page itself, and one after it",
       "<meta http-equiv=refresh content=30><meta http-equiv=refresh content='0;url=b.html'>"},
      {"refresh in noscript, or of another meta",
       "<noscript><meta http-equiv=refresh content='0;url=n.html'></noscript>"
       "<meta name=refresh content='0;url=x.html'>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty list means no reference, no inline style and no srcdoc document was found, so even
    // style text inside noscript must be dropped.
    EXPECT_EQ(Found(c.page), Strings{});
  }
}

TEST(FindPageReferences, FirstBaseWithAnHref) {
  // baseHref tests false when the page has no base element with an href.
  EXPECT_FALSE(FindPageReferences("<p>no base</p>").baseHref);
  // The first base has only a target and is skipped; of the two with an href, the first wins, so
  // "b/" is ignored.
  EXPECT_EQ(FindPageReferences("<base target=_top><base href='a/'><base href='b/'>").baseHref,
            "a/");
  // A base element found after body has started still sets baseHref.
  EXPECT_EQ(FindPageReferences("<body><base href='late/'>").baseHref, "late/");
}

}  // namespace
}  // namespace pellucor

/*
 * Two fixed tables of element names are handed out as read-only spans over static arrays, so
 * nothing is copied and the views stay valid for the whole run.
 */
#include "Znaczniki.h"

namespace {

// The names are in lower case and not in alphabetical order, so a caller that needs them sorted
// has to sort its own copy.
constexpr const char *zamykane[] = {
    "a", "article", "aside", "audio", "b", "bdi", "canvas", "datalist", "dd", "details",
    "figcaption", "figure", "footer", "header", "i", "h1", "h2", "h3", "h4", "h5", "h6", "hgroup",
    "dl", "p", "kbd", "q", "big", "em", "output", "mark", "meter", "nav", "progress", "rp", "rt",
    "ruby", "section", "summary", "time", "dialog", "video", "head", "s", "del", "li", "u", "bdo",
    "abbr", "dfn", "dt", "td", "code", "ol", "th", "map", "dir", "label", "ul", "div", "cite",
    "thead", "tr", "pre", "table", "tt", "var", "ins", "sub", "body", "legend", "blink", "nobr",
    "samp", "span", "form", "iframe", "html", "menu", "xmp", "font", "object", "sup", "small",
    "noembed", "layer", "select", "center", "tbody", "title", "address", "applet", "ilayer",
    "tfoot", "caption", "fieldset", "marquee", "style", "strike", "comment", "script", "server",
    "frameset", "acronym", "option", "listing", "nolayer", "noframes", "button", "strong",
    "textarea", "multicol", "colgroup", "noscript", "blockquote", "optgroup", "main", "menuitem",
};
// Compilation stops when the table and this number disagree, so adding or removing a name means
// changing the number here and in the header's comment.
static_assert(std::size(zamykane) == 117);

constexpr const char *puste[] = {
    "param", "area", "input", "meta", "base", "link", "br", "hr", "col", "img", "embed", "frame",
    "wbr", "spacer", "nextid", "basefont", "bgsound", "isindex", "plaintext", "keygen", "source",
    "track", "command",
};
static_assert(std::size(puste) == 23);

} // namespace

std::span<const char *const> marlune::znaczniki_zamykane()
{
    return zamykane;
}

std::span<const char *const> marlune::znaczniki_puste()
{
    return puste;
}

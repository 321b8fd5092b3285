// Fixtures of the code tree's builder tests: real-shaped pages and the
// script that reads them with Python's html.parser. Kept apart from the
// test file, whose class the meta-object compiler reads.
#pragma once

namespace strony_testowe {

// The start tags Python's html.parser finds in each document: its name in
// lower case and its 0-based line, one list per document.
const char *const SKRYPT_PARSERA = R"(
import json, sys
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__()
        self.znaczniki = []
    def handle_starttag(self, tag, attrs):
        self.znaczniki.append([tag, self.getpos()[0] - 1])
wynik = []
for d in json.loads(sys.stdin.buffer.read().decode('utf-8')):
    p = P()
    p.feed(d)
    p.close()
    wynik.append(p.znaczniki)
sys.stdout.write(json.dumps(wynik))
)";

// Real-shaped pages: a package's documentation, a change log and an API
// reference, each with the text that used to hide tags.
const char *const STRONA_PAKIETU = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>left-pad - npm</title>
<link rel="stylesheet" href="/static/main.css">
<style>
  .nav > li { float: left }
  a[href^="http"]:after { content: " ->" }
</style>
<script>window.__context__ = {"user": null, "html": "<div class=\"x\">", "n": 1 < 2};</script>
</head>
<body>
<header class="site-header"><nav aria-label="main">
<ul><li><a href="/">npm</a></li><li><a href="/products">Pro</a></li></ul>
<svg width="16" height="16" viewBox="0 0 16 16"><title>Search</title><path d="M0 0h16v16H0z"/><circle cx="8" cy="8" r="3"/></svg>
</nav></header>
<main>
<h1>left-pad</h1>
<p>Use it like this: <code>leftPad('foo', 5) => "  foo"</code> and then <code>></code> see the result.</p>
<pre><code class="language-js">const pad = require('left-pad')
pad(17, 5, 0) => '00017'
items.map(x => x * 2).filter(x => x > 3)
</code></pre>
<p>The arrow <code>-></code> is not a tag, nor <kbd>a</kbd> > <kbd>b</kbd>.</p>
<div
  class="readme">
<h2 id="install">Install</h2>
<p>Run <code>npm i left-pad</code>, then <em>require</em> it.</p>
<table><tr><th>Option</th><th>Default</th></tr>
<tr><td><code>ch</code></td><td><code>' '</code></td></tr></table>
<img src="/badge.svg?x=1>2" alt="build > passing">
<input type="search" placeholder="Search packages >">
</div>
<!-- <div>hidden</div> -->
</main>
<footer><p>&copy; npm, Inc.</p></footer>
<script src="/static/app.js"></script>
<script>
  if (document.body.children.length > 0 && window.x < 3) { document.write("<p>late</p>") }
</script>
</body>
</html>
)";

const char *const DZIENNIK_ZMIAN = R"(<html>
<body>
<h1>Changelog</h1>
<h2>2.0.0</h2>
<ul>
<li>Breaking: <code>parse()</code> -> <code>parseAll()</code></li>
<li>Map callbacks now take <code>(key, value) => void</code></li>
<li>Fixed <code>a->b</code> in C bindings (<a href="https://example.org/issues/12">#12</a>)</li>
<li>Comparison <code>x >= y</code> and <code>x<=y</code> fixed</li>
</ul>
<h2>1.9.0</h2>
<ul>
<li
    class="feature">Added <strong>streams</strong> => faster</li>
<li>Generics: <code>Map&lt;K, V&gt;</code> and <code>List<T></code></li>
<li>Lambda: <code>x -> x + 1</code></li>
</ul>
<p>Older versions: see <a
href="old.html">the archive</a>.</p>
</body>
</html>
)";

const char *const STRONA_API = R"(<!DOCTYPE html>
<HTML>
<HEAD><TITLE>API reference</TITLE></HEAD>
<BODY>
<api-nav data-items='[{"a": 1}]' data-map="x => x.id"></api-nav>
<table class="members">
<tr
	class="row"><td>fn</td><td><code>Result&lt;T&gt; run(F f) -> T</code></td></tr>
<tr class="row" data-sig="(a, b) => a > b"><td>cmp</td><td>a > b</td></tr>
<tr><td colspan=2>See <a href=#run>run</a><br/>and <a href="#cmp" title="a > b">cmp</a></td></tr>
</table>
<dl><dt>Since<dd>1.0<dt>Flags<dd><code>--out=>file</code></dl>
<form action="/search"><input name=q value="a>b"><select><option>a<option selected>b</select></form>
<p>Template: <code>&lt;div&gt;</code>, raw: <code><b>bold</b></code></p>
<math><mi>x</mi><mo>></mo><mn>1</mn></math>
</BODY>
</HTML>
)";
} // namespace strony_testowe

// The real checker of generated CSS: Debian's css-tree run by node. A style
// sheet or the text of a style attribute is parsed and every declaration
// matched against the property grammar; the result is the checker's
// messages, one a line, empty when it accepts the text.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace test {

namespace detail {

// `przetworz` of the text read from standard input; argv[1] is "arkusz" (a
// style sheet) or "deklaracje" (the inside of a style attribute).
inline const char *skrypt_css_tree()
{
    return R"JS(
function przetworz(dane) {
  const uwagi = [];
  const ctx = process.argv[1] === 'deklaracje' ? 'declarationList' : 'stylesheet';
  let ast;
  try {
    ast = csstree.parse(dane, {
      context: ctx, positions: true,
      onParseError: e => uwagi.push('parse: ' + e.formattedMessage.split('\n')[0] + ' (' + e.line + ':' + e.column + ')')
    });
  } catch (e) {
    uwagi.push('parse: ' + e.message);
  }
  if (ast) {
    csstree.walk(ast, {
      visit: 'Declaration',
      enter(node) {
        const m = csstree.lexer.matchDeclaration(node);
        if (m.error)
          uwagi.push(node.property + ': ' + csstree.generate(node.value) + ' -> '
                     + m.error.message.split('\n')[0]);
      }
    });
    csstree.walk(ast, {
      visit: 'Atrule',
      enter(node) {
        if (!node.prelude) return;
        const m = csstree.lexer.matchAtrulePrelude(node.name, node.prelude);
        if (m.error)
          uwagi.push('@' + node.name + ' ' + csstree.generate(node.prelude) + ' -> '
                     + m.error.message.split('\n')[0]);
      }
    });
    csstree.walk(ast, {
      visit: 'Raw',
      enter(node) {
        if (node.value.trim() !== '')
          uwagi.push('raw: ' + node.value.trim());
      }
    });
  }
  return uwagi.join('\n');
}
)JS";
}

// `przetworz`: the rules css-tree finds in a style sheet, one
// a line: the 0-based line of its first character, "|", and its prelude's
// text as written (an at-rule's name with it, the ";" of one without a
// block), blanks trimmed. The steps of an animation are left out.
inline const char *skrypt_regul_css_tree()
{
    return R"JS(
function przetworz(dane) {
  const wiersze = [];
  const ast = csstree.parse(dane, { positions: true });
  csstree.walk(ast, {
    enter(node) {
      if (node.type !== 'Rule' && node.type !== 'Atrule') return;
      if (node.type === 'Rule' && this.atrule && /keyframes$/i.test(this.atrule.name)) return;
      const koniec = node.block ? node.block.loc.start.offset : node.loc.end.offset;
      wiersze.push((node.loc.start.line - 1) + '|' + dane.slice(node.loc.start.offset, koniec).trim());
    }
  });
  return wiersze.join('\n');
}
)JS";
}

// What every script shares: css-tree, the whole of standard input, and what
// the script's `przetworz` makes of it on standard output.
inline const char *wczytanie_css_tree()
{
    return R"JS(
const csstree = require('css-tree');
let dane = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', c => dane += c);
process.stdin.on('end', () => process.stdout.write(przetworz(dane)));
)JS";
}

inline QString uruchom_css_tree(const QString &tryb, const QString &tekst,
                                const char *skrypt = skrypt_css_tree())
{
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        return QStringLiteral("node is not installed (scripts/setup.sh)");
    QProcess p;
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    // Debian's packaged modules, never a user's own node_modules.
    srodowisko.insert(QStringLiteral("NODE_PATH"),
                      QStringLiteral("/usr/share/nodejs:/usr/lib/nodejs"));
    p.setProcessEnvironment(srodowisko);
    p.start(QStringLiteral("node"),
            {QStringLiteral("-e"), QString::fromUtf8(wczytanie_css_tree()) + QString::fromUtf8(skrypt), tryb});
    if (!p.waitForStarted(10000))
        return QStringLiteral("node did not start");
    p.write(tekst.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("node nie odpowiada");
    }
    const QString wyjscie = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString bledy = QString::fromUtf8(p.readAllStandardError()).trimmed();
        return QStringLiteral("node exit code %1: %2 %3 (node-css-tree is in scripts/setup.sh)")
            .arg(p.exitCode())
            .arg(wyjscie, bledy);
    }
    return wyjscie;
}

} // namespace detail

// A style sheet: empty when css-tree accepts it, else its messages.
inline QString bledy_css(const QString &arkusz)
{
    return detail::uruchom_css_tree(QStringLiteral("arkusz"), arkusz);
}

// The text of a style attribute ("color: red; font-size: 12px").
inline QString bledy_deklaracji(const QString &deklaracje)
{
    return detail::uruchom_css_tree(QStringLiteral("deklaracje"), deklaracje);
}

// The rules of a style sheet as css-tree reads it (see
// skrypt_regul_css_tree), or one line that tells why it could not be run.
inline QStringList reguly_css(const QString &arkusz)
{
    return detail::uruchom_css_tree(QStringLiteral("arkusz"), arkusz, detail::skrypt_regul_css_tree())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace test

// The real checker of generated CSS: Debian's css-tree run by node. A style
// sheet or the text of a style attribute is parsed and every declaration
// matched against the property grammar; the result is the checker's
// messages, one a line, empty when it accepts the text.
#pragma once

#include "ProgramTestow.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace test {

namespace detail {

// `przetworz` of one text; `tryb` is "arkusz" (a style sheet) or
// "deklaracje" (the inside of a style attribute).
inline const char *skrypt_css_tree()
{
    return R"JS(
function przetworz(dane) {
  const uwagi = [];
  const ctx = tryb === 'deklaracje' ? 'declarationList' : 'stylesheet';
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

// What every script shares: css-tree, and a loop that answers requests
// on standard input with what the script's `przetworz` makes of them. A
// request is the mode, a line end, the text's length in bytes, a line end
// and the text (UTF-8); the answer is 0 (or 1 when `przetworz` threw), a
// line end, the length, a line end and the result.
inline const char *wczytanie_css_tree()
{
    return R"JS(
const csstree = require('css-tree');
let tryb = '';
let bufor = Buffer.alloc(0);
function odpowiedz() {
  for (;;) {
    const k1 = bufor.indexOf(10);
    if (k1 < 0) return;
    const k2 = bufor.indexOf(10, k1 + 1);
    if (k2 < 0) return;
    const dlugosc = parseInt(bufor.toString('latin1', k1 + 1, k2), 10);
    if (bufor.length < k2 + 1 + dlugosc) return;
    tryb = bufor.toString('utf8', 0, k1);
    const dane = bufor.toString('utf8', k2 + 1, k2 + 1 + dlugosc);
    bufor = bufor.subarray(k2 + 1 + dlugosc);
    let stan = 0, wynik;
    try { wynik = przetworz(dane); } catch (e) { stan = 1; wynik = String((e && e.stack) || e); }
    const b = Buffer.from(wynik, 'utf8');
    process.stdout.write(stan + '\n' + b.length + '\n');
    process.stdout.write(b);
  }
}
process.stdin.on('data', c => { bufor = Buffer.concat([bufor, c]); odpowiedz(); });
process.stdin.on('end', () => process.exit(0));
)JS";
}

// One node process per script serves all the checks of a test program:
// loading css-tree takes longer than checking most texts. Each is left
// running and ends when the program does (its standard input closes).
inline QString uruchom_css_tree(const QString &tryb, const QString &tekst,
                                const char *skrypt = skrypt_css_tree())
{
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        return QStringLiteral("node is not installed (scripts/setup.sh)");
    static QHash<QByteArray, QProcess *> serwery;
    QProcess *&p = serwery[QByteArray(skrypt)];
    if (p && p->state() != QProcess::Running) {
        delete p;
        p = nullptr;
    }
    if (!p) {
        p = new QProcess;
        QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
        // Debian's packaged modules, never a user's own node_modules.
        srodowisko.insert(QStringLiteral("NODE_PATH"),
                          QStringLiteral("/usr/share/nodejs:/usr/lib/nodejs"));
        p->setProcessEnvironment(srodowisko);
        p->start(QStringLiteral("node"),
                 {QStringLiteral("-e"), QString::fromUtf8(wczytanie_css_tree()) + QString::fromUtf8(skrypt)});
        if (!p->waitForStarted(::marlune::testy::limit_ms(10000)))
            return QStringLiteral("node did not start");
    }
    const QByteArray dane = tekst.toUtf8();
    p->write(tryb.toUtf8() + '\n' + QByteArray::number(dane.size()) + '\n' + dane);
    QByteArray odebrane;
    QDeadlineTimer termin(::marlune::testy::limit_ms(30000));
    for (;;) {
        odebrane += p->readAllStandardOutput();
        const qsizetype k1 = odebrane.indexOf('\n');
        const qsizetype k2 = k1 < 0 ? -1 : odebrane.indexOf('\n', k1 + 1);
        if (k2 >= 0) {
            const qsizetype dlugosc = odebrane.mid(k1 + 1, k2 - k1 - 1).toLongLong();
            if (odebrane.size() >= k2 + 1 + dlugosc) {
                const QString wynik = QString::fromUtf8(odebrane.mid(k2 + 1, dlugosc)).trimmed();
                if (odebrane.left(k1) == "0")
                    return wynik;
                return QStringLiteral("node exit code 1: %1 (node-css-tree is in scripts/setup.sh)").arg(wynik);
            }
        }
        if (p->state() != QProcess::Running) {
            p->waitForFinished();
            const QString bledy = QString::fromUtf8(p->readAllStandardError()).trimmed();
            return QStringLiteral("node exit code %1: %2 %3 (node-css-tree is in scripts/setup.sh)")
                .arg(p->exitCode())
                .arg(QString::fromUtf8(odebrane), bledy);
        }
        if (termin.hasExpired()) {
            p->kill();
            p->waitForFinished();
            return QStringLiteral("node nie odpowiada");
        }
        p->waitForReadyRead(int(std::max<qint64>(termin.remainingTime(), 1)));
    }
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

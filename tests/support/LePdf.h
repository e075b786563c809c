/*
 * Parses a PDF with regular expressions. Objetos splits the file into numbered objects and
 * inflates Flate streams. Ref follows an indirect reference. Mapa turns a ToUnicode stream into a
 * code-to-text table. Textos walks the catalog, the page tree, each page's resources and its
 * content stream, and decodes the hex strings shown with Tj through the current font's table.
 * Fontes reuses Objetos to list font names. A reference that is not found gives -1, which looks up
 * an empty Objeto, so a missing part yields empty text rather than an error.
 */
#pragma once
// Reads back the texts a PDF file written by Qt shows on each page: enough
// of the format for the files this program writes (objects, compressed
// streams, page tree, Type0 fonts with a ToUnicode map), so tests check what
// was really drawn.
#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <vector>

namespace LePdf {
// One indirect object: dic holds everything before the stream keyword, or the whole body when
// there is no stream.
struct Objeto {
  QByteArray dic;
  QByteArray fluxo;  // decompressed
};

// qUncompress wants the zlib data after a 4-byte big-endian length of the expected output. The
// real length is unknown, so an estimate goes there: 500 compressed bytes give 11024.
inline QByteArray Descomprime(const QByteArray& dados) {
  QByteArray comTamanho(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(dados.size() * 20 + 1024), comTamanho.data());
  return qUncompress(comTamanho + dados);
}

// Latin-1 keeps each byte as one character, so toLatin1 gives back the original bytes. Only
// generation-0 objects are found, and a later object with the same number replaces an earlier one
// in the map.
inline QMap<int, Objeto> Objetos(const QByteArray& b) {
  QMap<int, Objeto> r;
  static const QRegularExpression re(QStringLiteral("(\\d+) 0 obj(.*?)endobj"),
                                     QRegularExpression::DotMatchesEverythingOption);
  const QString texto = QString::fromLatin1(b);
  for (auto it = re.globalMatch(texto); it.hasNext();) {
    const auto m = it.next();
    const QByteArray corpo = m.captured(2).toLatin1();
    Objeto o;
    const int s = corpo.indexOf("stream");
    if (s < 0) {
      o.dic = corpo;
    } else {
      o.dic = corpo.left(s);
      int ini = s + 6;
      // The stream keyword is followed by CRLF or LF before the data; skipping it makes the first
      // byte taken the zlib header.
      if (corpo.mid(ini, 2) == "\r\n") ini += 2;
      else if (corpo.at(ini) == '\n') ini += 1;
      const int fim = corpo.lastIndexOf("endstream");
      QByteArray dados = corpo.mid(ini, fim - ini);
      if (o.dic.contains("/FlateDecode")) {
        const QByteArray d = Descomprime(dados);
        // An empty result is retried on the trimmed bytes, which drops whitespace left around the
        // data before endstream.
        o.fluxo = d.isEmpty() ? Descomprime(dados.trimmed()) : d;
      } else {
        o.fluxo = dados;
      }
    }
    r.insert(m.captured(1).toInt(), o);
  }
  return r;
}

// Number N of the object the key refers to as "key N 0 R", or -1 when there is no such reference;
// the key is escaped so it matches literally.
inline int Ref(const QByteArray& dic, const char* chave) {
  const QRegularExpression re(QStringLiteral("%1\\s+(\\d+) 0 R").arg(QRegularExpression::escape(chave)));
  const auto m = re.match(QString::fromLatin1(dic));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// code -> text of a ToUnicode map
inline QMap<int, QString> Mapa(const QByteArray& cmap) {
  QMap<int, QString> r;
  auto hex = [](const QString& h) {
    QString s;
    // Each group of 4 hex digits is one UTF-16 unit; a trailing group shorter than 4 is dropped.
    for (int i = 0; i + 4 <= h.size(); i += 4) s += QChar(h.mid(i, 4).toUShort(nullptr, 16));
    return s;
  };
  const QString t = QString::fromLatin1(cmap);
  static const QRegularExpression faixa(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
  static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]+)>"));
  // Ranges come first. From <0003> <0005> <0041>, codes 3, 4 and 5 get characters 0x41, 0x42 and
  // 0x43. The array form gives each code in turn the next listed string, until the array or the
  // range ends.
  for (const QString& bloco : t.split(QStringLiteral("beginbfrange")).mid(1)) {
    const QString corpo = bloco.section(QStringLiteral("endbfrange"), 0, 0);
    for (auto it = faixa.globalMatch(corpo); it.hasNext();) {
      const auto m = it.next();
      const int de = m.captured(1).toInt(nullptr, 16), ate = m.captured(2).toInt(nullptr, 16);
      if (m.captured(3).startsWith('[')) {
        int c = de;
        for (auto j = item.globalMatch(m.captured(3)); j.hasNext() && c <= ate; ++c) r[c] = hex(j.next().captured(1));
      } else {
        const QString base = hex(m.captured(3).mid(1, m.captured(3).size() - 2));
        for (int c = de; c <= ate; ++c) r[c] = QString(QChar(base.at(0).unicode() + (c - de)));
      }
    }
  }
  static const QRegularExpression par(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
  // Single codes are read after the ranges, so a code found in both keeps its bfchar text.
  for (const QString& bloco : t.split(QStringLiteral("beginbfchar")).mid(1)) {
    const QString corpo = bloco.section(QStringLiteral("endbfchar"), 0, 0);
    for (auto it = par.globalMatch(corpo); it.hasNext();) {
      const auto m = it.next();
      r[m.captured(1).toInt(nullptr, 16)] = hex(m.captured(2));
    }
  }
  return r;
}

// The names of the fonts the file embeds (each /BaseFont), without the
// subset prefix Qt writes ("ABCDEF+LiberationSans" gives "LiberationSans").
inline QStringList Fontes(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList nomes;
  static const QRegularExpression base(QStringLiteral("/BaseFont\\s*/([^\\s/<>\\[\\]()]+)"));
  const QMap<int, Objeto> objetos = Objetos(f.readAll());
  for (const Objeto& o : objetos) {
    for (auto it = base.globalMatch(QString::fromLatin1(o.dic)); it.hasNext();) {
      QString nome = it.next().captured(1);
      // Only a prefix of exactly six characters before the plus is dropped. Names appear once, in
      // order of first sight across objects sorted by number.
      if (const int mais = nome.indexOf(QLatin1Char('+')); mais == 6) nome = nome.mid(mais + 1);
      if (!nomes.contains(nome)) nomes << nome;
    }
  }
  return nomes;
}

// The texts of each page, one per text block (BT .. ET), in drawing order.
inline std::vector<QStringList> Textos(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QMap<int, Objeto> obj = Objetos(f.readAll());
  int raiz = -1;
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (it->dic.contains("/Type /Catalog")) raiz = Ref(it->dic, "/Pages");
  std::vector<QStringList> paginas;
  if (!obj.contains(raiz)) return paginas;
  static const QRegularExpression refs(QStringLiteral("(\\d+) 0 R"));
  // Only the references listed directly in the root's /Kids array are taken as pages, in their
  // order.
  const QString kids = QString::fromLatin1(obj[raiz].dic).section(QStringLiteral("/Kids"), 1).section(']', 0, 0);
  for (auto k = refs.globalMatch(kids); k.hasNext();) {
    const Objeto pagina = obj.value(k.next().captured(1).toInt());
    QByteArray recursos = pagina.dic;
    // Resources may sit inline in the page dictionary or in an object of their own.
    if (const int r = Ref(pagina.dic, "/Resources"); r >= 0) recursos = obj.value(r).dic;
    QMap<QString, QMap<int, QString>> fontes;
    static const QRegularExpression fonte(QStringLiteral("/(F\\d+)\\s+(\\d+) 0 R"));
    // The font dictionary is read from /Font up to the first closing >>, and each /Fn entry is
    // mapped to its font's ToUnicode table.
    const QString secFontes = QString::fromLatin1(recursos).section(QStringLiteral("/Font"), 1).section(QStringLiteral(">>"), 0, 0);
    for (auto it = fonte.globalMatch(secFontes); it.hasNext();) {
      const auto m = it.next();
      fontes[m.captured(1)] = Mapa(obj.value(Ref(obj.value(m.captured(2).toInt()).dic, "/ToUnicode")).fluxo);
    }
    const QString conteudo = QString::fromLatin1(obj.value(Ref(pagina.dic, "/Contents")).fluxo);
    QStringList textos;
    QString atual, nomeFonte;
    bool dentro = false;
    // Matches a font selection, a hex string shown with Tj, and the BT and ET that bound a text
    // block; other operators and positions are ignored.
    static const QRegularExpression token(QStringLiteral("/(F\\d+)\\s+[\\d.]+\\s+Tf|<([0-9A-Fa-f]*)>\\s*Tj|\\bBT\\b|\\bET\\b"));
    for (auto it = token.globalMatch(conteudo); it.hasNext();) {
      const auto m = it.next();
      const QString t = m.captured(0);
      if (t == QLatin1String("BT")) {
        dentro = true;
        atual.clear();
      } else if (t == QLatin1String("ET")) {
        // Qt maps the blank's glyph to a tab in its ToUnicode maps.
        if (dentro && !atual.isEmpty()) textos << atual.replace(QLatin1Char('\t'), QLatin1Char(' '));
        dentro = false;
      } else if (!m.captured(1).isEmpty()) {
        nomeFonte = m.captured(1);
      } else {
        const QString h = m.captured(2);
        // Each 4 hex digits are one code; a code absent from the font's map adds nothing.
        for (int i = 0; i + 4 <= h.size(); i += 4) atual += fontes[nomeFonte].value(h.mid(i, 4).toInt(nullptr, 16));
      }
    }
    paginas.push_back(textos);
  }
  return paginas;
}
}  // namespace LePdf

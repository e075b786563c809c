#include "Aparencia.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtEndian>

namespace Aparencia {
namespace {
// Wine's tahoma.ttf gives Qt a line too short for the accents of capitals:
// its bitmaps for 8 to 16 pixels carry lines of their own (9 pixels above the
// base line at 11 pixels) and its outlines ask for the typographic ascent
// (1566 of 2048), while the accent of "Á" rises to about 2000. A label or a
// list row one line high then cut the accents off ("PATIO", "NAO"). The face
// is added with those bitmaps' tables renamed (Qt draws the outlines anyway)
// and the flag cleared, so the line runs from the face's Windows ascent
// (2049) to its descent (423), as Windows measures the face: 13 pixels at
// 8.25 points, 11 of them above the base line.
QByteArray TahomaComAcentos(QByteArray dados) {
  const auto tamanho = static_cast<quint32>(dados.size());
  auto* d = reinterpret_cast<uchar*>(dados.data());
  if (tamanho < 12) return dados;
  const quint16 tabelas = qFromBigEndian<quint16>(d + 4);
  for (quint32 i = 0; i < tabelas && 12 + 16 * (i + 1) <= tamanho; ++i) {
    uchar* registro = d + 12 + 16 * i;
    const QByteArray etiqueta(reinterpret_cast<const char*>(registro), 4);
    if (etiqueta == "EBLC" || etiqueta == "EBDT") {
      registro[0] = 'x';  // an unknown table, passed over
    } else if (etiqueta == "OS/2") {
      const quint32 inicio = qFromBigEndian<quint32>(registro + 8);
      if (tamanho < 64 || inicio > tamanho - 64) continue;
      constexpr quint16 kUsaMetricaTipografica = 1 << 7;  // fsSelection's USE_TYPO_METRICS
      uchar* selecao = d + inicio + 62;
      qToBigEndian<quint16>(qFromBigEndian<quint16>(selecao) & ~kUsaMetricaTipografica, selecao);
    }
  }
  return dados;
}

bool AdicionaTahoma() {
  QFile arquivo(QDir(kPastaFontesWine).filePath(QStringLiteral("tahoma.ttf")));
  if (!arquivo.open(QIODevice::ReadOnly)) return false;
  return QFontDatabase::addApplicationFontFromData(TahomaComAcentos(arquivo.readAll())) >= 0;
}
}  // namespace

const std::vector<Substituicao>& Substituicoes() {
  // Liberation Sans has Arial's widths glyph for glyph. No installed face has
  // the widths of "MS Serif" or "Cooper Black" (the reports' titles and
  // company name): Liberation Serif, a Times-like face, is the closest in
  // width, and keeps every face a report embeds one of the Liberation family.
  static const std::vector<Substituicao> tabela = {
      {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
      {QStringLiteral("MS Serif"), QStringLiteral("Liberation Serif")},
      {QStringLiteral("Cooper Black"), QStringLiteral("Liberation Serif")},
  };
  return tabela;
}

QFont FontePadrao() {
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSizeF(8.25);
  f.setBold(false);  // stated, so a widget given it does not take its parent's bold
  return f;
}

Estado Prepara() {
  static bool feito = false;
  static Estado estado;
  if (feito) return estado;
  feito = true;

  // The file carries the family name "Tahoma", so the windows' "Tahoma"
  // finds it without a mapping. Wine's tahomabd.ttf is left out: its
  // outlines have the regular face's thin stems at the bold face's wider
  // advances, so a bold text showed thin and gapped ("15/ 12/ 2026"). Bold
  // Tahoma is the regular face emboldened by Qt: thick stems at the regular
  // advances, narrower than Tahoma Bold, so every text laid out for it fits.
  estado.tahoma = AdicionaTahoma();
  for (const Substituicao& s : Substituicoes()) QFont::insertSubstitution(s.nome, s.face);
  QApplication::setFont(FontePadrao());

  // The locale is named, not taken from the machine: the program speaks
  // Portuguese whatever LANG says.
  static QTranslator traducao;
  estado.traducao = traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                    QCoreApplication::installTranslator(&traducao);
  return estado;
}
}  // namespace Aparencia

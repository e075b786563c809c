#include "Aparencia.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Aparencia {
namespace {
bool AdicionaFonte(const QString& arquivo) {
  return QFontDatabase::addApplicationFont(QDir(kPastaFontesWine).filePath(arquivo)) >= 0;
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

  // The files carry the family name "Tahoma" (regular and bold), so the
  // windows' "Tahoma" finds them without a mapping.
  estado.tahoma = AdicionaFonte(QStringLiteral("tahoma.ttf"));
  estado.tahomaNegrito = AdicionaFonte(QStringLiteral("tahomabd.ttf"));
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

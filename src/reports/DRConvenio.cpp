/*
 * Fills a FormaLayout with the positions, sizes and control names of the agreement-stay report and
 * returns what MontaLayout builds from it. Its seven columns make it one of the widest layouts
 * here, with margins of only 200 on each side.
 */
#include "DRConvenio.h"

namespace DRConvenio {
MotorRelatorio::Layout Layout() {
  using namespace MotorRelatorio;
  FormaLayout f;
  f.nome = QStringLiteral("DRConvenio");
  f.largura = 11430;
  f.margens = {200, 200, 1440, 1440};  // left, right, top, bottom
  f.alturaCabecalhoPagina = 2016;
  f.alturaDetalhe = 300;
  f.alturaRodapePagina = 219;
  f.alturaRodapeRelatorio = 1026;
  f.tituloEsquerda = 2040;
  f.tituloLargura = 7365;
  f.empresa = QStringLiteral("Label10");
  f.empresaEsquerda = 2321;
  f.empresaLargura = 6803;
  f.data = QStringLiteral("Label11");
  f.dataEsquerda = 567;
  f.pagina = QStringLiteral("Label12");
  f.paginaEsquerda = 9071;
  f.regua = QStringLiteral("Line2");
  // The header rule (11339) and band (11340) fall 91 and 90 short of the 11430 section width.
  f.reguaLargura = 11339;
  f.faixaLargura = 11340;
  f.faixaAltura = 315;
  f.alturaTitulos = 300;
  f.pontosTitulos = 9.75;
  f.alturaCaixas = 300;
  // heading label, detail box, left, label width, box width, format, label height, box height
  f.colunas = {
      {QStringLiteral("Label2"), QStringLiteral("Text1"), 0, 1125, 1125, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label3"), QStringLiteral("Text2"), 1134, 2280, 3402, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label4"), QStringLiteral("Text3"), 4535, 1140, 1140, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label5"), QStringLiteral("Text4"), 5669, 1125, 1125, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label6"), QStringLiteral("Text5"), 6803, 1701, 1701, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label7"), QStringLiteral("Text6"), 8504, 1701, 1707, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label8"), QStringLiteral("Text7"), 10205, 1125, 1125, Formato::MoedaParenteses, 0, 0},
  };
  // The seven columns run from 0 to 11330, which is the last box's left of 10205 plus its width of
  // 1125. Only that last column carries a format, Formato::MoedaParenteses.
  f.reguaRodape = QStringLiteral("Line1");
  f.reguaRodapeTopo = 0;
  f.reguaRodapeLargura = 11339;
  f.reguaRodapeCor = kAzulMarinho;
  f.total = QStringLiteral("Label9");
  // The total box spans 9071 to 10766 (9071 + 1695), under the last two columns.
  f.totalEsquerda = 9071;
  f.totalLargura = 1695;
  f.totalAltura = 315;
  f.totalPontos = 9;
  f.totalAlinhamento = Alinhamento::Esquerda;
  return MontaLayout(f);
}
}  // namespace DRConvenio

/*
 * Fills a FormaLayout with the positions, sizes and control names of the yard stay report and
 * returns what MontaLayout builds from it. It has the most columns, eight, and none of them
 * carries a format.
 */
#include "DRPatio.h"

namespace DRPatio {
MotorRelatorio::Layout Layout() {
  using namespace MotorRelatorio;
  FormaLayout f;
  f.nome = QStringLiteral("DRPatio");
  f.largura = 11345;
  f.margens = {200, 200, 1440, 1440};  // left, right, top, bottom
  f.alturaCabecalhoPagina = 2115;
  f.alturaDetalhe = 330;
  f.alturaRodapePagina = 120;
  f.alturaRodapeRelatorio = 1485;
  f.tituloEsquerda = 2268;
  f.tituloLargura = 7370;
  f.empresa = QStringLiteral("Label10");
  f.empresaEsquerda = 2552;
  f.empresaLargura = 6803;
  f.data = QStringLiteral("Label11");
  f.dataEsquerda = 1134;
  f.pagina = QStringLiteral("Label13");
  f.paginaEsquerda = 9638;
  f.regua = QStringLiteral("Line2");
  f.reguaLargura = 11339;
  f.faixaLargura = 11340;
  // The band (375) and headings (350) are the tallest of these layouts. The eighth column gives
  // its label a height of 345, just under the 350 headings.
  f.faixaAltura = 375;
  f.alturaTitulos = 350;
  f.pontosTitulos = 9.75;
  f.alturaCaixas = 300;
  // heading label, detail box, left, label width, box width, format, label height, box height
  f.colunas = {
      {QStringLiteral("Label2"), QStringLiteral("Text1"), 0, 1695, 1695, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label3"), QStringLiteral("Text2"), 1701, 1125, 1125, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label4"), QStringLiteral("Text3"), 2835, 1140, 1140, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label5"), QStringLiteral("Text4"), 3969, 1125, 1125, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label6"), QStringLiteral("Text5"), 5102, 1707, 1140, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label7"), QStringLiteral("Text6"), 6803, 1701, 1701, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label8"), QStringLiteral("Text7"), 8504, 1125, 1701, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label9"), QStringLiteral("Text8"), 10205, 1140, 1125, Formato::Nenhum, 345, 0},
  };
  f.reguaRodape = QStringLiteral("Line1");
  // The report-footer rule starts 567 down and is black, not kAzulMarinho.
  f.reguaRodapeTopo = 567;
  f.reguaRodapeLargura = 11339;
  f.reguaRodapeCor = QColor(0, 0, 0);
  f.total = QStringLiteral("Label12");
  // The total box, 3970 to 7375, is centred and holds the fixed text FIM. No other layout here
  // sets totalTexto.
  f.totalEsquerda = 3970;
  f.totalLargura = 3405;
  f.totalAltura = 300;
  f.totalPontos = 9.75;
  f.totalAlinhamento = Alinhamento::Centro;
  f.totalTexto = QStringLiteral("FIM");
  return MontaLayout(f);
}
}  // namespace DRPatio

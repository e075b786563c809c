/*
 * Fills a FormaLayout with the positions, sizes and control names of the monthly customer list and
 * returns what MontaLayout builds from it. Its margins (300 and 800) and heading sizes differ from
 * the other layouts.
 */
#include "DRMens.h"

namespace DRMens {
MotorRelatorio::Layout Layout() {
  using namespace MotorRelatorio;
  FormaLayout f;
  f.nome = QStringLiteral("DRMens");
  f.largura = 11070;
  f.margens = {300, 300, 800, 800};  // left, right, top, bottom
  f.alturaCabecalhoPagina = 2025;
  f.alturaDetalhe = 320;
  // The page footer is given a height of 0; every other layout here gives it one.
  f.alturaRodapePagina = 0;
  f.alturaRodapeRelatorio = 1135;
  f.tituloEsquerda = 1733;
  f.tituloLargura = 7365;
  f.empresa = QStringLiteral("Label10");
  f.empresaEsquerda = 3148;
  f.empresaLargura = 4535;
  f.data = QStringLiteral("Label11");
  f.dataEsquerda = 1134;
  f.pagina = QStringLiteral("Label12");
  f.paginaEsquerda = 9071;
  f.regua = QStringLiteral("Line1");
  f.reguaLargura = 10772;
  f.faixaLargura = 10772;
  f.faixaAltura = 320;
  // Headings are 200 high in 9-point type, lower and smaller than in any other layout here.
  f.alturaTitulos = 200;
  f.pontosTitulos = 9;
  f.alturaCaixas = 320;
  // heading label, detail box, left, label width, box width, format, label height, box height
  f.colunas = {
      {QStringLiteral("Label2"), QStringLiteral("Text1"), 0, 1140, 1134, Formato::Nenhum, 195, 0},
      {QStringLiteral("Label3"), QStringLiteral("Text2"), 1134, 1125, 2835, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label4"), QStringLiteral("Text3"), 3969, 1140, 1140, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label5"), QStringLiteral("Text4"), 5102, 1125, 1125, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label6"), QStringLiteral("Text5"), 6236, 1140, 1701, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label7"), QStringLiteral("Text6"), 7937, 1140, 1140, Formato::Data, 0, 0},
      {QStringLiteral("Label8"), QStringLiteral("Text7"), 9638, 1125, 1125, Formato::MoedaParenteses, 210, 315},
  };
  // Only the first and last columns give nonzero label or box heights: 195, and 210 with 315. The
  // sixth column alone takes Formato::Data.
  f.reguaRodape = QStringLiteral("Line2");
  f.reguaRodapeTopo = 0;
  f.reguaRodapeLargura = 10770;
  f.reguaRodapeCor = kAzulMarinho;
  f.total = QStringLiteral("Label9");
  f.totalEsquerda = 8504;
  f.totalLargura = 2262;
  f.totalAltura = 300;
  // The total here is 9.75 points, where most layouts use 9.
  f.totalPontos = 9.75;
  f.totalAlinhamento = Alinhamento::Esquerda;
  return MontaLayout(f);
}
}  // namespace DRMens

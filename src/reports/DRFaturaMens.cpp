/*
 * Fills a FormaLayout with the positions, sizes and control names of the monthly payment report
 * and returns what MontaLayout builds from it. Its seven columns carry three formats, more than
 * any other layout here.
 */
#include "DRFaturaMens.h"

namespace DRFaturaMens {
MotorRelatorio::Layout Layout() {
  using namespace MotorRelatorio;
  FormaLayout f;
  f.nome = QStringLiteral("DRFaturaMens");
  f.largura = 11055;
  f.margens = {200, 200, 1440, 1440};  // left, right, top, bottom
  f.alturaCabecalhoPagina = 2085;
  f.alturaDetalhe = 330;
  f.alturaRodapePagina = 195;
  f.alturaRodapeRelatorio = 1143;
  f.tituloEsquerda = 1987;
  f.tituloLargura = 7365;
  f.empresa = QStringLiteral("Label10");
  f.empresaEsquerda = 2551;
  f.empresaLargura = 6236;
  f.data = QStringLiteral("Label11");
  f.dataEsquerda = 567;
  f.pagina = QStringLiteral("Label12");
  f.paginaEsquerda = 9071;
  f.regua = QStringLiteral("Line1");
  f.reguaLargura = 10772;
  f.faixaLargura = 10770;
  // The header band is 345 high, 45 more than the 300-high headings inside it.
  f.faixaAltura = 345;
  f.alturaTitulos = 300;
  f.pontosTitulos = 9.75;
  f.alturaCaixas = 300;
  // heading label, detail box, left, label width, box width, format, label height, box height
  f.colunas = {
      {QStringLiteral("Label2"), QStringLiteral("Text1"), 567, 1125, 1125, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label3"), QStringLiteral("Text2"), 1701, 1140, 1134, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label4"), QStringLiteral("Text3"), 2835, 2267, 2267, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label5"), QStringLiteral("Text4"), 5102, 1125, 1125, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label6"), QStringLiteral("Text5"), 6236, 1701, 1701, Formato::MoedaParenteses, 0, 0},
      {QStringLiteral("Label7"), QStringLiteral("Text6"), 7937, 1140, 1140, Formato::Moeda, 0, 0},
      {QStringLiteral("Label8"), QStringLiteral("Text7"), 9638, 1125, 1125, Formato::MoedaParenteses, 0, 0},
  };
  // The fifth and seventh columns take Formato::MoedaParenteses and the sixth, between them, takes
  // Formato::Moeda. The last column ends at 10763 (9638 + 1125), inside the 10770 band.
  f.reguaRodape = QStringLiteral("Line2");
  f.reguaRodapeTopo = 0;
  f.reguaRodapeLargura = 10772;
  f.reguaRodapeCor = kAzulMarinho;
  f.total = QStringLiteral("Label9");
  // The total box spans 8504 to 10769 (8504 + 2265), under the last two columns and within the
  // band.
  f.totalEsquerda = 8504;
  f.totalLargura = 2265;
  f.totalAltura = 300;
  f.totalPontos = 9;
  f.totalAlinhamento = Alinhamento::Esquerda;
  return MontaLayout(f);
}
}  // namespace DRFaturaMens

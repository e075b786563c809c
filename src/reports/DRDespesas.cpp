/*
 * Fills a FormaLayout with the positions, sizes and control names of the expense report and
 * returns what MontaLayout builds from it. Its top and bottom margins are 800, not the 1440 of
 * most layouts here.
 */
#include "DRDespesas.h"

namespace DRDespesas {
MotorRelatorio::Layout Layout() {
  using namespace MotorRelatorio;
  FormaLayout f;
  f.nome = QStringLiteral("DRDespesas");
  f.largura = 10260;
  f.margens = {400, 400, 800, 800};  // left, right, top, bottom
  f.alturaCabecalhoPagina = 2055;
  f.alturaDetalhe = 300;
  f.alturaRodapePagina = 135;
  f.alturaRodapeRelatorio = 1155;
  f.tituloEsquerda = 1704;
  f.tituloLargura = 7365;
  f.empresa = QStringLiteral("Label8");
  f.empresaEsquerda = 2552;
  f.empresaLargura = 5669;
  f.data = QStringLiteral("Label9");
  f.dataEsquerda = 1134;
  f.pagina = QStringLiteral("Label10");
  f.paginaEsquerda = 8504;
  f.regua = QStringLiteral("Line2");
  f.reguaLargura = 10205;
  f.faixaLargura = 10205;
  f.faixaAltura = 315;
  f.alturaTitulos = 300;
  f.pontosTitulos = 9.75;
  f.alturaCaixas = 300;
  // heading label, detail box, left, label width, box width, format, label height, box height
  f.colunas = {
      {QStringLiteral("Label2"), QStringLiteral("Text1"), 567, 1125, 1125, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label3"), QStringLiteral("Text2"), 2268, 1701, 1701, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label4"), QStringLiteral("Text3"), 3969, 3405, 3401, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label5"), QStringLiteral("Text4"), 7937, 1695, 1701, Formato::Moeda, 0, 0},
  };
  f.reguaRodape = QStringLiteral("Line1");
  // The report-footer rule starts 567 down into its section, as in DRPatio; the other layouts draw
  // it at 0.
  f.reguaRodapeTopo = 567;
  f.reguaRodapeLargura = 10205;
  f.reguaRodapeCor = kAzulMarinho;
  f.total = QStringLiteral("Label7");
  f.totalEsquerda = 7370;
  // The total spans 7370 to 10205 (7370 + 2835), ending with the header rule. The expense layout's
  // only formatted column uses Formato::Moeda, not MoedaParenteses.
  f.totalLargura = 2835;
  f.totalAltura = 315;
  f.totalPontos = 9;
  f.totalAlinhamento = Alinhamento::Esquerda;
  return MontaLayout(f);
}
}  // namespace DRDespesas

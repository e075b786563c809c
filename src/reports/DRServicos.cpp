/*
 * Fills a FormaLayout with the positions, sizes and control names of the services report and
 * returns what MontaLayout builds from it. The header band (10200) is 5 narrower than the rule
 * (10205).
 */
#include "DRServicos.h"

namespace DRServicos {
MotorRelatorio::Layout Layout() {
  using namespace MotorRelatorio;
  FormaLayout f;
  f.nome = QStringLiteral("DRServicos");
  f.largura = 10305;
  f.margens = {400, 400, 1440, 1440};  // left, right, top, bottom
  f.alturaCabecalhoPagina = 2055;
  f.alturaDetalhe = 300;
  f.alturaRodapePagina = 165;
  f.alturaRodapeRelatorio = 1080;
  f.tituloEsquerda = 1704;
  f.tituloLargura = 7365;
  f.empresa = QStringLiteral("Label8");
  f.empresaEsquerda = 2552;
  f.empresaLargura = 5669;
  f.data = QStringLiteral("Label9");
  f.dataEsquerda = 567;
  f.pagina = QStringLiteral("Label10");
  f.paginaEsquerda = 8504;
  f.regua = QStringLiteral("Line2");
  f.reguaLargura = 10205;
  f.faixaLargura = 10200;
  f.faixaAltura = 315;
  f.alturaTitulos = 300;
  f.pontosTitulos = 9.75;
  f.alturaCaixas = 300;
  // heading label, detail box, left, label width, box width, format, label height, box height
  f.colunas = {
      {QStringLiteral("Label2"), QStringLiteral("Text1"), 567, 1125, 1125, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label3"), QStringLiteral("Text2"), 1701, 1140, 1140, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label4"), QStringLiteral("Text3"), 2835, 1140, 1125, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label5"), QStringLiteral("Text4"), 3969, 2265, 2267, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label6"), QStringLiteral("Text5"), 6236, 1134, 1134, Formato::MoedaParenteses, 0, 0},
      {QStringLiteral("Label11"), QStringLiteral("Text6"), 7370, 1701, 1701, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label12"), QStringLiteral("Text7"), 9071, 1125, 1125, Formato::Nenhum, 0, 0},
  };
  f.reguaRodape = QStringLiteral("Line1");
  f.reguaRodapeTopo = 0;
  f.reguaRodapeLargura = 10205;
  // This footer rule is black, as in DRPatio, rather than kAzulMarinho.
  f.reguaRodapeCor = QColor(0, 0, 0);
  f.total = QStringLiteral("Label7");
  // The total spans 7370 to 10205 (7370 + 2835), ending with the header rule. It sits under the
  // sixth and seventh columns, while the formatted column is the fifth.
  f.totalEsquerda = 7370;
  f.totalLargura = 2835;
  f.totalAltura = 315;
  f.totalPontos = 9;
  f.totalAlinhamento = Alinhamento::Esquerda;
  return MontaLayout(f);
}
}  // namespace DRServicos

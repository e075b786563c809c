/*
 * Fills a FormaLayout with the fixed positions, sizes and control names of the cash-period report
 * and returns what MontaLayout builds from it. It reads no data and needs no call order.
 */
#include "DRCaixa.h"

namespace DRCaixa {
MotorRelatorio::Layout Layout() {
  using namespace MotorRelatorio;
  FormaLayout f;
  f.nome = QStringLiteral("DRCaixa");
  f.largura = 9660;
  f.margens = {800, 800, 1440, 1440};  // left, right, top, bottom
  f.alturaCabecalhoPagina = 2025;
  f.alturaDetalhe = 255;
  f.alturaRodapePagina = 135;
  f.alturaRodapeRelatorio = 1245;
  f.tituloEsquerda = 1140;
  f.tituloLargura = 7365;
  f.empresa = QStringLiteral("Label7");
  f.empresaEsquerda = 1987;
  f.empresaLargura = 5670;
  f.data = QStringLiteral("Label8");
  f.dataEsquerda = 567;
  f.pagina = QStringLiteral("Label9");
  f.paginaEsquerda = 7937;
  f.regua = QStringLiteral("Line1");
  f.reguaLargura = 9638;
  // The page-header rule (9638) and band (9645) stop just short of the 9660 section width, which
  // with margins of 800 on each side takes 11260 across the page.
  f.faixaLargura = 9645;
  f.faixaAltura = 315;
  f.alturaTitulos = 300;
  f.pontosTitulos = 9.75;
  f.alturaCaixas = 250;
  // heading label, detail box, left, label width, box width, format, label height, box height
  f.colunas = {
      {QStringLiteral("Label2"), QStringLiteral("Text1"), 567, 1701, 2835, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label3"), QStringLiteral("Text2"), 3402, 1700, 1695, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label4"), QStringLiteral("Text3"), 5669, 1701, 1707, Formato::Nenhum, 0, 0},
      {QStringLiteral("Label5"), QStringLiteral("Text4"), 7937, 1701, 1125, Formato::MoedaParenteses, 0, 0},
  };
  f.reguaRodape = QStringLiteral("Line3");
  f.reguaRodapeTopo = 0;
  f.reguaRodapeLargura = 9645;
  // The report-footer rule is drawn at the top of its section in kAzulMarinho, as in most of these
  // layouts.
  f.reguaRodapeCor = kAzulMarinho;
  f.total = QStringLiteral("Label6");
  // The total box spans 6803 to 9638 (6803 + 2835), ending exactly where the header rule ends. The
  // fourth column is the only one with a format, Formato::MoedaParenteses.
  f.totalEsquerda = 6803;
  f.totalLargura = 2835;
  f.totalAltura = 300;
  f.totalPontos = 9;
  f.totalAlinhamento = Alinhamento::Esquerda;
  return MontaLayout(f);
}
}  // namespace DRCaixa

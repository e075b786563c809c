/*
 * Holds the storage of the values the header declares, each starting empty, zero or false, and
 * Reinicia, which sets them all back, the printing's page number with them.
 */
#include "ModGloboVar.h"


namespace ModGloboVar {
QString OperadorAtual;
qint32 UltimoTicket = 0;
qint16 VeiculosPatio = 0;
// A default Moeda, the same value Reinicia restores.
Moeda ValorServicos;
qint32 HorasPermanencia = 0;
qint32 MinutosPermanencia = 0;
qint32 TotalDiasPermanencia = 0;
qint32 TotalHorasPermanencia = 0;
bool CobrarServicosMensalista = false;
bool SaidaConvenio = false;
qint32 Tolerancia = 0;
qint32 ToleranciaHora = 0;
bool ClienteMensalista = false;
bool AbrirCancelaTicket = false;
bool AbrirBaixaMens = false;
bool AbrirSangria = false;
bool AutorizadoSupervisor = false;
qint16 OpcaoRelatorio = 0;
QString PesquisaRelatorio;
QString TextoMensagem;
QString LinhaPermanencia;
QString LinhaTotal;
QString LinhaServicos;
QString LinhaModelo;
QString LinhaCor;
QString LinhaServicosRecibo;
QString LinhaTotalRecibo;

void Reinicia() {
  OperadorAtual.clear();
  UltimoTicket = 0;
  VeiculosPatio = 0;
  ValorServicos = Moeda();
  HorasPermanencia = MinutosPermanencia = TotalDiasPermanencia = TotalHorasPermanencia = 0;
  CobrarServicosMensalista = SaidaConvenio = false;
  Tolerancia = ToleranciaHora = 0;
  ClienteMensalista = false;
  // The request flags and the authorisation are cleared together, so no supervisor approval
  // outlives a restart.
  AbrirCancelaTicket = AbrirBaixaMens = AbrirSangria = AutorizadoSupervisor = false;
  OpcaoRelatorio = 0;
  PesquisaRelatorio.clear();
  TextoMensagem.clear();
  LinhaPermanencia.clear();
  LinhaTotal.clear();
  LinhaServicos.clear();
  LinhaModelo.clear();
  LinhaCor.clear();
  LinhaServicosRecibo.clear();
  LinhaTotalRecibo.clear();
  // NumeroPagina is ModImp's counter, reached through the header's using declaration; clearing it
  // here restarts the monthly printout's page numbering as well.
  NumeroPagina = 0;
}
}  // namespace ModGloboVar

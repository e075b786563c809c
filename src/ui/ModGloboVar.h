#pragma once
// Values the windows hand to each other for the whole run. They start empty,
// zero or false and are never saved.
#include <QString>

#include "Moeda.h"

namespace ModImp {
extern qint16 NumeroPagina;
}

namespace ModGloboVar {
// Operator and counters
extern QString OperadorAtual;
extern qint32 UltimoTicket;
extern qint16 VeiculosPatio;

// Exit in progress
extern Moeda ValorServicos;
extern qint32 HorasPermanencia;
extern qint32 MinutosPermanencia;
extern qint32 TotalDiasPermanencia;
extern qint32 TotalHorasPermanencia;
extern bool CobrarServicosMensalista;
extern bool SaidaConvenio;
extern qint32 Tolerancia;
extern qint32 ToleranciaHora;

// Vehicle entry and services
extern bool ClienteMensalista;

// Supervisor requests and authorisation
extern bool AbrirCancelaTicket;
extern bool AbrirBaixaMens;
extern bool AbrirSangria;
extern bool AutorizadoSupervisor;

// Reports and notices
extern qint16 OpcaoRelatorio;
extern QString PesquisaRelatorio;
extern QString TextoMensagem;

// Printing
extern QString LinhaPermanencia;
extern QString LinhaTotal;
extern QString LinhaServicos;
extern QString LinhaModelo;
extern QString LinhaCor;
extern QString LinhaServicosRecibo;
extern QString LinhaTotalRecibo;
// The page number of the monthly movement printout, kept by the printing.
using ModImp::NumeroPagina;

// Puts every variable back to its starting value (a session started again
// on a restored database file; tests).
void Reinicia();
}  // namespace ModGloboVar

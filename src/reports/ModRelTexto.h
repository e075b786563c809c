#pragma once
// The six text reports that the main window's clock writes into the reports
// folder: the monthly customers with the fee paid and unpaid (named by the
// day), and the previous month's cash periods, expenses, service items and
// monthly-fee payments (named by the month number).
//
// Each report is a plain function from rows to the lines of its file, and a
// writer that reads the rows through a cursor of its own, builds the lines
// and writes the file (Latin-1, CR LF). A writer that cannot read its rows,
// finds no settings row or cannot write its file throws; the schedule
// (ModAgenda) logs it and goes on with the next report. The writers never
// create the reports folder.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "Moeda.h"

namespace ModRelTexto {
// ------------------------------------------------------------ value forms
// The report month: the month before today's, 12 in January.
int MesRelatorio(const QDate& hoje);
// A number with a blank after it and, when not negative, one before it
// (" 7 ", "-3 "); an empty value gives an empty text.
QString Numero(std::optional<qint64> n);
// Short date, followed by the time when the value has one; empty for none.
QString DataHora(const QDateTime& momento);
// Regional currency format; empty for none.
QString Dinheiro(std::optional<Moeda> valor);

// ------------------------------------------------------------ file names
// In the reports folder: "Mensalistas_PagosSim ddmmyy.txt",
// "Mensalistas_NaoPagos ddmmyy.txt", "Caixa_Mes_m.txt", "Despesa_Mes_m.txt",
// "Servicos_Mes_m.txt", "Mensalistas_Mes_m.txt".
QString NomeListaClientes(bool pagos, const QDate& hoje);
QString NomeCaixaMes(int m);
QString NomeDespesas(int m);
QString NomeServicos(int m);
QString NomeMensalistas(int m);

// ------------------------------------------------------------ rows
struct Cliente {
  QString nome, fone, placa;
  QDateTime vencto;
  QString pago;
  std::optional<Moeda> valor;
};
struct PeriodoCaixa {
  QString operador;
  QDateTime abertura, fechamento;
  std::optional<Moeda> movto;
};
struct Despesa {
  std::optional<qint64> codigo;
  QDateTime data;
  QString desc;
  std::optional<Moeda> valor;
};
struct ItemServico {
  QDateTime data;
  std::optional<qint64> ticket, pedido;
  QString placa;
  std::optional<qint64> idServ;
  QString servico;
  std::optional<Moeda> valor;
};
struct PagamentoMensal {
  QDateTime data;
  std::optional<qint64> codMens;
  QString nome, placa;
  std::optional<Moeda> mensal, servicos, valor;
};

// ------------------------------------------------------------ texts
// The lines of each file (without line ends), from the company name, today
// and the rows in the order they are listed.
QStringList TextoListaClientes(bool pagos, const QString& empresa, const QDate& hoje,
                               const std::vector<Cliente>& linhas);
QStringList TextoCaixaMes(const QString& empresa, const QDate& hoje, int m, const std::vector<PeriodoCaixa>& linhas);
QStringList TextoDespesas(const QString& empresa, const QDate& hoje, int m, const std::vector<Despesa>& linhas);
QStringList TextoServicos(const QString& empresa, const QDate& hoje, int m, const std::vector<ItemServico>& linhas);
QStringList TextoMensalistas(const QString& empresa, const QDate& hoje, int m,
                             const std::vector<PagamentoMensal>& linhas);

// ------------------------------------------------------------ reading
// The rows of each report from the database, through cursors of their own.
std::vector<Cliente> LeClientes(bool pagos);
std::vector<PeriodoCaixa> LeCaixaMes(int m);
std::vector<Despesa> LeDespesas(int m);
std::vector<ItemServico> LeServicos(int m);
std::vector<PagamentoMensal> LeMensalistas(int m);
// The company name of the settings row; throws when there is none.
QString NomeEmpresa();

// ------------------------------------------------------------ writers
// Each reads its rows, builds its lines and writes its file in the reports
// folder, today and the month taken from the program's clock.
void ListaClienteSim();
void ListaClienteNao();
void MovCaixaMes();
void RelDespesas();
void RelServicos();
void RelMensalistas();

// Writes the lines into a new file (emptied when it exists, mode 0600),
// Latin-1 with CR LF after every line. Throws when the file cannot be
// opened or written; never creates the folder.
void GravaArquivo(const QString& caminho, const QStringList& linhas);
}  // namespace ModRelTexto

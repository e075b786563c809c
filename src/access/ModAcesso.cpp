/*
 * Checks users against the Acesso table, keeps the operator record and the cash periods, and
 * enables menu items by access level. ConfereUsuario, FechaPeriodoAberto and GravaOperador reopen
 * the shared cursors on their own queries, so afterwards each cursor stands on that query rather
 * than its whole table; ReabreCursores puts them back. Rights are checked from the operator record
 * read at that moment.
 */
#include "ModAcesso.h"

#include <QAction>

#include "ConectaADO.h"
#include "CriptoSenha.h"
#include "Caixas.h"
#include "Janelas.h"
#include "Relogio.h"

namespace ModAcesso {
bool NivelValido(const QString& nivel) { return nivel == kTotal || nivel == kParcial; }

std::optional<QString> ConfereUsuario(const QString& usuario, const QString& senha) {
  if (rsAcesso.Aberto()) rsAcesso.Close();
  rsAcesso.Open("Select * From Acesso Where Usuario = ? Order By CodAcesso", Conexao, {usuario});
  // A character above 0xFF rejects the password before any row is compared. The password module is
  // called only to show its message, and its result is discarded.
  for (QChar c : senha)
    if (c.unicode() > 0xFF) {
      CriptoSenha::CriptografaSenha(senha);  // shows why the password cannot be used
      return std::nullopt;
    }
  // Several accounts may share a name. Rows are tried in CodAcesso order, and the first whose
  // stored hash matches gives the level.
  for (rsAcesso.MoveFirst(); !rsAcesso.Eof(); rsAcesso.MoveNext())
    if (CriptoSenha::ConfereSenha(senha, rsAcesso.Fields("Senha").Texto()))
      return rsAcesso.Fields("TipoAcesso").Texto();
  return std::nullopt;
}

bool FechaPeriodoAberto(const QString& operador) {
  if (rsMovCaixa.Aberto()) rsMovCaixa.Close();
  rsMovCaixa.Open("Select * From MovCaixa Where Operador = ? And Status = ? Order By CodMovCaixa", Conexao,
                  {operador, false});
  // Only the first open period in CodMovCaixa order is updated; with none, nothing is written.
  if (rsMovCaixa.Eof()) return false;
  rsMovCaixa.Define("Operador", operador);
  rsMovCaixa.Define("Fechamento", Relogio::Agora());
  rsMovCaixa.Define("Status", true);
  rsMovCaixa.Update();
  return true;
}

QString OperadorRegistrado() {
  // Connects first when the connection is closed. With no row, the empty value gives an empty
  // string.
  if (!Conexao.Aberta()) ConectaADO::ConectaBanco();
  return Conexao.Valor("Select Operador From Operador Order By rowid Limit 1").toString();
}

void EncerraTurno(const QString& operador) {
  FechaPeriodoAberto(operador);
  Conexao.Execute("Delete From Caixa");
}

void GravaOperador(const QString& nome, const QString& nivel) {
  if (rsOperador.Aberto()) rsOperador.Close();
  rsOperador.Open("Select * From Operador", Conexao);
  // The table is treated as a single row: an empty table gets one added, otherwise the first row
  // is overwritten.
  if (rsOperador.Eof())
    rsOperador.AddNew();
  else
    rsOperador.MoveFirst();
  rsOperador.Define("Operador", nome);
  rsOperador.Define("DataAcesso", Relogio::Agora());
  rsOperador.Define("TipoAcesso", nivel);
  rsOperador.Update();
}

void ReabreCursores() {
  const std::pair<Recordset*, const char*> cursores[] = {{&rsAcesso, "Select * From Acesso"},
                                                         {&rsOperador, "Select * From Operador"},
                                                         {&rsCaixa, "Select * From Caixa"},
                                                         {&rsMovCaixa, "Select * From MovCaixa"}};
  for (const auto& [rs, sql] : cursores) {
    // Each cursor is reopened on its own, so a failure on one still lets the others be tried.
    try {
      rs->Open(QString::fromLatin1(sql), Conexao);
    } catch (...) {
    }
  }
}

const QStringList& ItensLogin() {
  static const QStringList l = {"mnuAdicionaUsuario", "mnuAlteraSenha", "mnuConfigura",
                                "mnuCaixa",           "mnuRelatorios",  "mnuEditaPatio"};
  return l;
}

const QStringList& ItensTroca() {
  static const QStringList l = {"mnuAdicionaUsuario", "mnuAlteraSenha",     "mnuConfigura",  "mnuBaixarMens",
                                "mnuConsulta",        "mnuCancelaTicket",   "mnuRecuperarBackup",
                                "mnuAbrePasta",       "mnuRelatoriosGeral", "mnuEditaPatio", "mnuCaixa",
                                "mnuRelatorios"};
  return l;
}

void DefineDireitos(const QStringList& itens, const QString& nivel) {
  const bool habilita = nivel == kTotal;
  for (const QString& nome : itens)
    if (QAction* item = Janelas::Item(nome)) item->setEnabled(habilita);
}
bool ConfereTotal(const QString& acao) {
  const QString operador = OperadorRegistrado();
  if (!operador.isEmpty() &&
      Conexao.Valor("Select Count(*) From Acesso Where Usuario = ? And TipoAcesso = ?", {operador, kTotal})
              .toLongLong() > 0)
    return true;
  MsgBox(QStringLiteral("Somente um usuário com nível de acesso TOTAL pode ") + acao + QLatin1Char('.'),
         Icone::Exclamacao, QStringLiteral("Atenção!"));
  return false;
}
}  // namespace ModAcesso

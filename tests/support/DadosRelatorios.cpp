/*
 * Inserts the rows that the reports and the query screen read, through Conexao and with bound
 * parameters. Missing data is bound as Param(nullptr), and the two helpers in the anonymous
 * namespace make that choice for the functions below. Mensalista and InsereEstadia return the new
 * row's key; the others return nothing.
 */
#include "DadosRelatorios.h"

#include "ConectaADO.h"

namespace DadosRelatorios {
namespace {
// An empty optional gives Param(nullptr) and a present one its Moeda: R(1050) binds that amount,
// while std::nullopt binds the empty value.
Param Opcional(std::optional<Moeda> v) { return v ? Param(*v) : Param(nullptr); }
// Only a null QString counts as missing: QString() gives Param(nullptr), but an empty non-null
// string binds as text.
Param Texto(const QString& t) { return t.isNull() ? Param(nullptr) : Param(t); }
}  // namespace

qint64 Mensalista(const QString& nome, const QString& fone, const QString& placa, const QDateTime& vencto,
                  const QString& pago, std::optional<Moeda> valor, const QString& status, const QString& placa2,
                  const QString& endereco) {
  // Modalidade is fixed to MENSAL, while vencto is bound as given, with no check of its validity.
  Conexao.Execute(
      "Insert Into Mensalidades (Nome, Fone, Placa, DataVencto, Pago, ValorMens, Status, Placa2, Endereco, "
      "Modalidade) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'MENSAL')",
      {Texto(nome), Texto(fone), Texto(placa), vencto, Texto(pago), Opcional(valor), Texto(status), Texto(placa2),
       Texto(endereco)});
  return Conexao.Valor("Select last_insert_rowid()").toLongLong();
}

void Periodo(const QString& operador, const QDateTime& abertura, const QDateTime& fechamento,
             std::optional<Moeda> movto) {
  // Status follows fechamento: a valid closing time marks the period closed (true), and an invalid
  // one leaves it open (false).
  Conexao.Execute("Insert Into MovCaixa (Operador, Abertura, Fechamento, Movto, Status) Values (?, ?, ?, ?, ?)",
                  {Texto(operador), abertura, fechamento, Opcional(movto), fechamento.isValid()});
}

void Despesa(std::optional<qint64> codigo, const QDateTime& data, const QString& desc, std::optional<Moeda> valor) {
  // Desc is quoted because it is an SQL keyword. The code is cast to long long when present and
  // bound as Param(nullptr) when absent.
  Conexao.Execute("Insert Into Despesa (Codigo, DataMov, \"Desc\", Valor) Values (?, ?, ?, ?)",
                  {codigo ? Param(static_cast<long long>(*codigo)) : Param(nullptr), data, Texto(desc),
                   Opcional(valor)});
}

void Servico(const QDateTime& data, qint64 ticket, qint64 pedido, const QString& placa, qint64 idServ,
             const QString& servico, std::optional<Moeda> valor) {
  // Only these seven columns are written; Status, Cliente and Fone are not set here.
  Conexao.Execute(
      "Insert Into HistServicos (DataMov, NTicket, Pedido, Placa, IdServ, Servico, Valor) Values (?, ?, ?, ?, ?, ?, ?)",
      {data, static_cast<long long>(ticket), static_cast<long long>(pedido), Texto(placa),
       static_cast<long long>(idServ), Texto(servico), Opcional(valor)});
}

void Pagamento(const QDateTime& data, qint64 codMens, const QString& nome, const QString& placa,
               std::optional<Moeda> mensal, std::optional<Moeda> servicos, std::optional<Moeda> valor) {
  // Mensalidade, Servicos and Valor are separate optionals, and nothing here checks that Valor
  // equals the other two summed.
  Conexao.Execute(
      "Insert Into HistMensalistas (DataMov, CodMens, Mensalista, Placa, Mensalidade, Servicos, Valor) "
      "Values (?, ?, ?, ?, ?, ?, ?)",
      {data, static_cast<long long>(codMens), Texto(nome), Texto(placa), Opcional(mensal), Opcional(servicos),
       Opcional(valor)});
}

qint64 InsereEstadia(const Estadia& e) {
  // DataMov and Entrada both take e.entrada. ControleSaida takes e.saiu on its own, so a Saida can
  // go with saiu false. Vaga defaults to 1, and std::nullopt binds it as Param(nullptr).
  Conexao.Execute(
      "Insert Into Movto (DataMov, NTicket, Operador, Placa, Entrada, Saida, Modalidade, Permanencia, ControleSaida, "
      "Modelo, Cor, Vaga, ModoCobranca) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'AVULSO')",
      {e.entrada, static_cast<long long>(e.ticket), Texto(e.operador), Texto(e.placa), e.entrada, e.saida,
       Texto(e.modalidade), Texto(e.permanencia), e.saiu, Texto(e.modelo), Texto(e.cor),
       e.vaga ? Param(static_cast<long long>(*e.vaga)) : Param(nullptr)});
  // last_insert_rowid gives the key of this connection's latest insert, which is the stay just
  // written.
  return Conexao.Valor("Select last_insert_rowid()").toLongLong();
}
}  // namespace DadosRelatorios

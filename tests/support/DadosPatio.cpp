/*
 * Builds yard and service state the way the entry desk and the service register would leave it,
 * writing through the shared connection Conexao with bound parameters. EntraVeiculo runs inside a
 * Transacao, so the counter, the stay and the space change together. Conta and Linhas read tables
 * back for the tests' assertions. GravadorMensagens collects the texts a message label announces
 * through its Mostrou signal.
 */
#include "DadosPatio.h"

#include <QObject>

#include "Dialogos.h"
#include "Banco.h"
#include "ConectaADO.h"
#include "Relogio.h"

namespace {
// Each QVariant is assigned to an empty Param, keeping its own type, and the list keeps the order
// of the ? marks.
Params ParaParams(const QVariantList& l) {
  Params p;
  for (const QVariant& v : l) {
    Param x(nullptr);
    x.v = v;
    p.push_back(x);
  }
  return p;
}
}  // namespace

namespace DadosPatio {
qint64 EntraVeiculo(const Estadia& e) {
  // With no entry time given, the vehicle came in one hour before the fixture clock's now: a clock
  // at 10:00 gives 09:00.
  const QDateTime entrada = e.entrada.isValid() ? e.entrada : Relogio::Agora().addSecs(-3600);
  Transacao t(Conexao);
  // UltimoTicket takes this stay's ticket and VeiculosPatio rises by one; the new count is read
  // back and stored in the stay's own VeiculosPatio column.
  Conexao.Execute("Update Contador Set UltimoTicket = ?, VeiculosPatio = VeiculosPatio + 1", {e.ticket});
  const qint64 noPatio = Conexao.Valor("Select VeiculosPatio From Contador").toLongLong();
  Conexao.Execute(
      "Insert Into Movto (DataMov, NTicket, Operador, Placa, Entrada, Modalidade, ModoCobranca, VeiculosPatio, "
      "Modelo, Cor, Vaga, Pesados, Medios, Moto, ControleSaida, Cancelados, SoServicos) "
      "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {entrada.date(), e.ticket, "ADMIN", e.placa, entrada, e.modalidade, "AVULSO", noPatio, e.modelo, e.cor, e.vaga,
       false, false, false, false, false, false});
  // Execute returns the rows it changed: 0 means the space had no row yet, so it is inserted
  // already occupied.
  if (Conexao.Execute("Update Vagas Set Status = ? Where Vaga = ?", {true, e.vaga}) == 0)
    Conexao.Execute("Insert Into Vagas (Vaga, Status) Values (?, ?)", {e.vaga, true});
  // Max(CodMovto) is read before Confirma, inside the same transaction, and is the new stay when
  // keys grow with each insert.
  const qint64 cod = Conexao.Valor("Select Max(CodMovto) From Movto").toLongLong();
  t.Confirma();
  return cod;
}

qint64 CadastraServico(const QString& nome, Moeda valor) {
  Conexao.Execute("Insert Into Servicos (Servico, Valor) Values (?, ?)", {nome, valor});
  // The largest IdServ is taken as the new service's code.
  return Conexao.Valor("Select Max(IdServ) From Servicos").toLongLong();
}

void CriaPedido(const QString& placa, qint64 ticket, qint64 pedido, const std::vector<ItemPedido>& itens,
                const QString& cliente, const QString& fone) {
  // total sums the item values for the SaldoServico header: items of 10,00 and 15,00 give 25,00.
  // Each item also writes a pending ItensServicos row and a HistServicos row dated today by the
  // fixture clock. An empty list writes only the header, with a default Moeda.
  Moeda total;
  for (const ItemPedido& i : itens) {
    total += i.valor;
    Conexao.Execute(
        "Insert Into ItensServicos (Pedido, NTicket, Placa, IdServ, Servico, Valor, ClienteMensalista, Status) "
        "Values (?, ?, ?, ?, ?, ?, ?, ?)",
        {pedido, ticket, placa, i.idServ, i.servico, i.valor, false, false});
    Conexao.Execute(
        "Insert Into HistServicos (DataMov, NTicket, Pedido, Placa, IdServ, Servico, Valor, Status, Cliente, Fone) "
        "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {Relogio::Hoje(), ticket, pedido, placa, i.idServ, i.servico, i.valor, false, cliente, fone});
  }
  Conexao.Execute(
      "Insert Into SaldoServico (NTicket, Pedido, Placa, Total, ClienteMensalista, Status, Cliente, Fone) "
      "Values (?, ?, ?, ?, ?, ?, ?, ?)",
      {ticket, pedido, placa, total, false, false, cliente, fone});
}

void HistoricoPago(const QString& placa, qint64 ticket, qint64 pedido, const QString& servico, Moeda valor) {
  // The row is dated ten days before today, with IdServ 1 and an empty client and phone, and no
  // ItensServicos or SaldoServico row goes with it.
  Conexao.Execute(
      "Insert Into HistServicos (DataMov, NTicket, Pedido, Placa, IdServ, Servico, Valor, Status, Cliente, Fone) "
      "Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {Relogio::Hoje().addDays(-10), ticket, pedido, placa, 1, servico, valor, false, "", ""});
}

qint64 Conta(const QString& tabela, const QString& condicao, const QVariantList& params) {
  QString sql = QStringLiteral("Select Count(*) From ") + tabela;
  // An empty condition counts the whole table; otherwise it follows Where and its ? marks take
  // params in order, e.g. Conta("Movto", "Placa = ?", {placa}).
  if (!condicao.isEmpty()) sql += QStringLiteral(" Where ") + condicao;
  return Conexao.Valor(sql, ParaParams(params)).toLongLong();
}

QStringList Linhas(const QString& tabela) {
  Recordset rs;
  rs.Open(QStringLiteral("Select * From ") + tabela, Conexao);
  QStringList l;
  // Each row becomes its columns' raw values joined by '|', in column order, so two snapshots
  // compare equal only when every value matches. The Select has no Order By, so rows come in
  // whatever order the database returns.
  for (; !rs.Eof(); rs.MoveNext()) {
    QStringList campos;
    for (int i = 0; i < rs.ColunaCount(); ++i) campos << rs.Fields(i).Bruto().toString();
    l << campos.join(QLatin1Char('|'));
  }
  return l;
}
}  // namespace DadosPatio

// The connection's context object is contexto_, which the recorder owns: when the recorder is
// destroyed, Qt drops the connection, so the lambda never runs on a destroyed this.
GravadorMensagens::GravadorMensagens(RotuloMensagem* rotulo) : contexto_(std::make_unique<QObject>()) {
  QObject::connect(rotulo, &RotuloMensagem::Mostrou, contexto_.get(), [this](const QString& t) { textos << t; });
}

#include "ModMensalidade.h"

#include "ConectaADO.h"
#include "Datas.h"
#include "ModImp.h"
#include "ModVencimento.h"
#include "PortaImpressora.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ModMensalidade {
namespace {
QStringList Placas(const QString& placa, const QString& placa2) {
  QStringList l;
  if (!placa.isEmpty()) l << placa;
  if (!placa2.isEmpty() && placa2 != placa) l << placa2;
  return l;
}

// The customer's stored due date moved one month on or back; an empty due
// date stays empty. Gives the stored date it moved from.
QDate MoveVencimento(qint64 codMens, ModVencimento::Sentido sentido) {
  const QVariant v = Conexao.Valor(QStringLiteral("Select DataVencto From Mensalidades Where CodMens = ?"),
                                   {static_cast<long long>(codMens)});
  if (v.isNull() || v.toString().isEmpty()) return {};
  const QDate atual = QDate::fromString(v.toString().left(10), Qt::ISODate);
  if (!atual.isValid()) throw ErroBanco(13, QStringLiteral("Tipo incompatível"), QStringLiteral("Mensalidades"));
  Conexao.Execute(QStringLiteral("Update Mensalidades Set DataVencto = ? Where CodMens = ?"),
                  {ModVencimento::PassoMes(atual, sentido), static_cast<long long>(codMens)});
  return atual;
}

// The amount into (or out of) the first cash-totals row and the open period.
void LancaCaixa(const Lancamento& l, Moeda v) {
  const QVariant caixa = Conexao.Valor(QStringLiteral("Select CodCaixa From Caixa Order By CodCaixa Limit 1"));
  if (caixa.isNull()) throw ErroBanco(3021, QStringLiteral("Registro de caixa não encontrado"), QStringLiteral("Caixa"));
  Conexao.Execute(QStringLiteral("Update Caixa Set DataCaixa = ?, Operador = ?, ValorDinheiro = Coalesce(ValorDinheiro, 0) + ?, "
                                 "ValorRecebido = Coalesce(ValorRecebido, 0) + ?, Movimento = Coalesce(Movimento, 0) + ? "
                                 "Where CodCaixa = ?"),
                  {l.agora, l.operador, v, v, v, caixa.toLongLong()});
  const QVariant periodo =
      Conexao.Valor(QStringLiteral("Select CodMovCaixa From MovCaixa Where Status = 0 Order By CodMovCaixa Limit 1"));
  if (periodo.isNull())
    Conexao.Execute(QStringLiteral("Insert Into MovCaixa (Operador, Abertura, Movto, Status) Values (?, ?, ?, 0)"),
                    {l.operador, l.agora, v});
  else
    Conexao.Execute(QStringLiteral("Update MovCaixa Set Operador = ?, Abertura = ?, Movto = Coalesce(Movto, 0) + ? "
                                   "Where CodMovCaixa = ?"),
                    {l.operador, l.agora, v, periodo.toLongLong()});
}

// The shared cursors over the tables a booking writes are opened again on
// the rows the booking works on, as the payment window of old did: a cursor
// left on a whole table by a reconnect would otherwise read all its rows
// before the first write.
void ReabreCursores(const Lancamento& l) {
  const long long cod = l.codMens;
  rsMensalidades.Open(QStringLiteral("Select * From Mensalidades Where CodMens = ?"), Conexao, {cod});
  rsMovCaixa.Open(QStringLiteral("Select * From MovCaixa Where Status = 0"), Conexao);
  rsHistMensalistas.Open(QStringLiteral("Select * From HistMensalistas Where DataMov = ?"), Conexao, {l.agora.date()});
  rsSaldoServico.Open(QStringLiteral("Select * From SaldoServico Where Placa = ? Or Placa = ?"), Conexao,
                      {l.placa, l.placa2});
  rsItensServicos.Open(QStringLiteral("Select * From ItensServicos Where Placa = ? Or Placa = ?"), Conexao,
                       {l.placa, l.placa2});
}

void Historico(const Lancamento& l, Moeda valor) {
  Conexao.Execute(QStringLiteral("Insert Into HistMensalistas (DataMov, CodMens, Mensalista, Placa, Mensalidade, Servicos, "
                                 "Valor) Values (?, ?, ?, ?, ?, ?, ?)"),
                  {l.agora.date(), static_cast<long long>(l.codMens), l.nome, l.placa, l.valor, l.servicos, valor});
}
}  // namespace

Moeda ServicosPendentes(const QString& placa, const QString& placa2) {
  Moeda soma;
  for (const QString& p : Placas(placa, placa2)) {
    const QVariant v = Conexao.Valor(QStringLiteral("Select Sum(Total) From SaldoServico Where Placa = ?"), {p});
    if (!v.isNull()) soma += Moeda::DeRaw(v.toLongLong());
  }
  return soma;
}

std::optional<QString> Confere(const Lancamento& l) {
  Recordset rs;
  rs.Open(QStringLiteral("Select ValorMens, Placa, Placa2, DataVencto From Mensalidades Where CodMens = ?"), Conexao,
          {static_cast<long long>(l.codMens)});
  if (rs.Eof()) return QStringLiteral("Mensalista não encontrado, escolha o cliente novamente");
  if (rs.Fields("ValorMens").Nulo()) return QStringLiteral("Mensalista sem valor de mensalidade cadastrado");
  const Campo vencto = rs.Fields("DataVencto");
  const QDate guardado = vencto.Nulo() || vencto.Texto().isEmpty() ? QDate() : vencto.Data();
  // The payment moves the due date a month on, the cancellation a month back:
  // without one there is no month to settle.
  if (!guardado.isValid()) return QStringLiteral("Mensalista sem data de vencimento cadastrada");
  if (Conexao.Valor(QStringLiteral("Select Count(*) From Caixa")).toLongLong() == 0)
    return QStringLiteral("Não existe registro de caixa, faça a abertura do caixa");
  const Moeda valor = rs.Fields("ValorMens").Dinheiro();
  const Moeda servicos = ServicosPendentes(l.placa, l.placa2);
  // A due date moved in the register since the customer was shown would be
  // paid (and printed) for another month than the one on the screen; a fee
  // stored since the window showed none was never shown.
  if (l.semValor || valor != l.valor || servicos != l.servicos || valor + servicos != l.total ||
      guardado != l.vencto || rs.Fields("Placa").Texto() != l.placa || rs.Fields("Placa2").Texto() != l.placa2)
    return QStringLiteral("Os valores do mensalista mudaram, escolha o cliente novamente");
  return std::nullopt;
}

Resultado GravaPagamento(const Lancamento& l) {
  ReabreCursores(l);
  Transacao t(Conexao);
  // Checked again inside the group: nothing can change the customer between
  // the check and the writes.
  if (auto recusa = Confere(l)) return {recusa, {}};
  const QDate vencto = MoveVencimento(l.codMens, ModVencimento::Sentido::Adiante);
  LancaCaixa(l, l.total);
  Historico(l, l.total);
  for (const QString& p : Placas(l.placa, l.placa2)) {
    Conexao.Execute(QStringLiteral("Delete From ItensServicos Where Placa = ?"), {p});
    Conexao.Execute(QStringLiteral("Delete From SaldoServico Where Placa = ?"), {p});
  }
  ModVencimento::AtualizaPago(Conexao, l.agora);
  t.Confirma();
  return {std::nullopt, vencto};
}

Resultado GravaCancelamento(const Lancamento& l) {
  ReabreCursores(l);
  Transacao t(Conexao);
  if (auto recusa = Confere(l)) return {recusa, {}};
  const QDate vencto = MoveVencimento(l.codMens, ModVencimento::Sentido::Atras);
  LancaCaixa(l, -l.total);
  Historico(l, -l.total);
  t.Confirma();
  return {std::nullopt, vencto};
}

Recibo ReciboDe(const Lancamento& l, const QDate& vencto) {
  Recibo r;
  r.codigo = QString::number(l.codMens);
  r.nome = l.nome;
  r.placa = l.placa;
  r.vencto = vencto.isValid() ? Datas::DataCurta(vencto) : QString();
  r.valor = l.valor.FormatoMoeda();
  r.servicos = l.servicos.FormatoMoeda();
  r.total = l.total.FormatoMoeda();
  return r;
}

QString LinhaServicos(const Recibo& r) { return QStringLiteral("Servicos    : ") + r.servicos; }
QString LinhaTotal(const Recibo& r) { return QStringLiteral("Total       : ") + r.total; }

QStringList TextoRecibo(const Recibo& r) {
  const QString separador = LinhaImpressa::Tracos(40);
  const QStringList textos = {QStringLiteral("RECIBO MENSALIDADE"),
                              separador,
                              QStringLiteral("Cod: ") + r.codigo,
                              QStringLiteral("Nome : ") + r.nome,
                              QStringLiteral("Placa Veiculo : ") + r.placa,
                              separador,
                              QStringLiteral("Vencto      : ") + r.vencto,
                              QStringLiteral("Mensalidade : ") + r.valor,
                              LinhaServicos(r),
                              LinhaTotal(r),
                              separador,
                              r.mensagem,
                              separador,
                              r.mensagem2,
                              separador};
  QStringList linhas;
  for (const QString& t : textos) linhas << LinhaImpressa::Centrado(t);
  for (int i = 0; i < ModImp::kLinhasFinais; ++i) linhas << QString();
  return linhas;
}
}  // namespace ModMensalidade

namespace ModConvenio {
namespace {
// The company's key and its stays' keys in groups of at most 500 (well under
// the engine's limit of bound values), each with its list of markers.
std::vector<std::pair<QString, Params>> LotesDeChaves(qint64 codConv, const std::vector<qint64>& codMovs) {
  constexpr size_t kPorLote = 500;
  std::vector<std::pair<QString, Params>> lotes;
  for (size_t i = 0; i < codMovs.size(); i += kPorLote) {
    const size_t n = std::min(kPorLote, codMovs.size() - i);
    QString chaves;
    Params p{static_cast<long long>(codConv)};
    for (size_t k = 0; k < n; ++k) {
      if (k) chaves += QStringLiteral(", ");
      chaves += QLatin1Char('?');
      p.push_back(static_cast<long long>(codMovs[i + k]));
    }
    lotes.emplace_back(std::move(chaves), std::move(p));
  }
  return lotes;
}
}  // namespace

std::optional<QString> ConfereBaixa() {
  if (Conexao.Valor(QStringLiteral("Select Count(*) From Caixa")).toLongLong() == 0 ||
      Conexao.Valor(QStringLiteral("Select Count(*) From MovCaixa Where Status = 0")).toLongLong() == 0)
    return QStringLiteral("Não existe caixa aberto, faça a abertura do caixa antes de baixar a fatura");
  return std::nullopt;
}

QString MensagemEmpresaRemovida() {
  return QStringLiteral("Esta empresa conveniada não existe mais: foi excluída em outra janela. Nada foi baixado.");
}

std::optional<QString> Baixa(const Fatura& f) {
  const qint64 codConv = f.codConv;
  // The shared cursors over the tables the settlement writes, on the rows it
  // works on (the open period, the company, its open stays).
  const long long cod = codConv;
  rsMovCaixa.Open(QStringLiteral("Select * From MovCaixa Where Status = 0"), Conexao);
  rsConvenios.Open(QStringLiteral("Select * From Convenios Where CodConv = ?"), Conexao, {cod});
  rsMovConvenios.Open(QStringLiteral("Select * From MovConvenios Where CodConvenio = ?"), Conexao, {cod});
  Transacao t(Conexao);
  // The company's payment date, empty when it has none. A company removed
  // since it was shown (its register's "Excluir", a backup restored) has no
  // row, and is settled no more, even with its stays still stored.
  const QVariant vencto =
      Conexao.Valor(QStringLiteral("Select Coalesce(DataVencto, '') From Convenios Where CodConv = ?"), {cod});
  if (vencto.isNull()) return MensagemEmpresaRemovida();
  // The stays listed, a few hundred keys to a statement rather than one
  // statement per stay.
  const auto lotes = LotesDeChaves(codConv, f.codMovs);
  Moeda v;
  size_t guardadas = 0;
  for (const auto& [chaves, p] : lotes) {
    const QString onde = QStringLiteral(" From MovConvenios Where CodConvenio = ? And CodMov In (") + chaves +
                         QLatin1Char(')');
    guardadas += static_cast<size_t>(Conexao.Valor(QStringLiteral("Select Count(*)") + onde, p).toLongLong());
    const QVariant soma = Conexao.Valor(QStringLiteral("Select Sum(Valor)") + onde, p);
    if (!soma.isNull()) v += Moeda::DeRaw(soma.toLongLong());
  }
  const bool semVencto = vencto.toString().isEmpty();
  const QDate atual = semVencto ? QDate() : QDate::fromString(vencto.toString().left(10), Qt::ISODate);
  if (!semVencto && !atual.isValid()) throw ErroBanco(13, QStringLiteral("Tipo incompatível"), QStringLiteral("Convenios"));
  // Stays gone since they were listed (a backup restored), or a payment date
  // moved in the register: the amount shown is not what would be booked, or
  // the date moved is not the one on the screen.
  if (guardadas != f.codMovs.size() || v != f.total || atual != f.vencto)
    return QStringLiteral("Os valores do convênio mudaram em outra janela. Nada foi baixado: confira a empresa "
                          "mostrada novamente.");
  const QVariant caixa = Conexao.Valor(QStringLiteral("Select CodCaixa From Caixa Order By CodCaixa Limit 1"));
  const QVariant periodo =
      Conexao.Valor(QStringLiteral("Select CodMovCaixa From MovCaixa Where Status = 0 Order By CodMovCaixa Limit 1"));
  if (caixa.isNull() || periodo.isNull())
    throw ErroBanco(3021, QStringLiteral("BOF ou EOF é verdadeiro, ou o registro atual foi excluído. A operação requer um registro atual."),
                    QStringLiteral("ADODB.Recordset"));
  Conexao.Execute(QStringLiteral("Update Caixa Set ValorDinheiro = Coalesce(ValorDinheiro, 0) + ?, "
                                 "Movimento = Coalesce(Movimento, 0) + ? Where CodCaixa = ?"),
                  {v, v, caixa.toLongLong()});
  Conexao.Execute(QStringLiteral("Update MovCaixa Set Movto = Coalesce(Movto, 0) + ? Where CodMovCaixa = ?"),
                  {v, periodo.toLongLong()});
  if (atual.isValid())
    Conexao.Execute(QStringLiteral("Update Convenios Set DataVencto = ? Where CodConv = ?"),
                    {ModVencimento::PassoMes(atual, ModVencimento::Sentido::Adiante), cod});
  for (const auto& [chaves, p] : lotes)
    Conexao.Execute(QStringLiteral("Delete From MovConvenios Where CodConvenio = ? And CodMov In (") + chaves +
                        QLatin1Char(')'),
                    p);
  t.Confirma();
  return std::nullopt;
}
}  // namespace ModConvenio

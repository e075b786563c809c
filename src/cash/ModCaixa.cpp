/*
 * Cash helpers over the shared Conexao: the first Caixa row, the first MovCaixa period with Status
 * false, amount parsing, and the withdrawal and supply updates. Missing rows and bad amounts are
 * reported by throwing ErroBanco with a code and two messages. Retirada and Suprimento read both
 * rows before creating the Transacao, so a missing row throws before any update runs.
 */
#include "ModCaixa.h"

#include "ConectaADO.h"

namespace ModCaixa {
LinhaCaixa PrimeiroCaixa() {
  Recordset rs;
  // Only the row with the lowest CodCaixa is ever used.
  rs.Open(QStringLiteral("Select CodCaixa, Movimento From Caixa Order By CodCaixa Limit 1"), Conexao);
  if (rs.Eof())
    throw ErroBanco(3021, QStringLiteral("Não há linha de caixa"), QStringLiteral("Caixa: não há caixa aberto"));
  return {rs.Fields("CodCaixa").Inteiro(), rs.Fields("Movimento").Dinheiro()};
}

qint64 PeriodoAberto() {
  const QVariant v = Conexao.Valor(
      QStringLiteral("Select CodMovCaixa From MovCaixa Where Status = ? Order By CodMovCaixa Limit 1"), {false});
  // A null value means no period has Status false.
  if (v.isNull())
    throw ErroBanco(3021, QStringLiteral("Não há período de caixa aberto"),
                    QStringLiteral("MovCaixa: não há período de caixa aberto"));
  return v.toLongLong();
}

Moeda LeValor(const QString& texto) {
  const std::optional<Moeda> v = Moeda::Converte(texto);
  // Negative amounts are refused, while zero is accepted.
  if (!v || *v < Moeda())
    throw ErroBanco(13, QStringLiteral("Tipos incompatíveis"),
                    QStringLiteral("txtValor: o valor digitado não é um valor em dinheiro"));
  return *v;
}

bool Retirada(Moeda v, const QString& operador, const QDateTime& agora) {
  const LinhaCaixa caixa = PrimeiroCaixa();
  // An amount that is not available is refused as such, with or without an
  // open period: nothing would be written either way.
  if (!(v < caixa.movimento)) return false;
  const qint64 periodo = PeriodoAberto();
  Transacao t(Conexao);
  // Movimento is written from the value read earlier, not added in SQL, while ValorRetirada counts
  // a null as 0.
  Conexao.Execute(QStringLiteral("Update Caixa Set Movimento = ?, ValorRetirada = Coalesce(ValorRetirada, 0) + ? "
                                 "Where CodCaixa = ?"),
                  {caixa.movimento - v, v, caixa.codCaixa});
  Conexao.Execute(QStringLiteral("Update MovCaixa Set Operador = ?, Abertura = ?, Movto = Coalesce(Movto, 0) - ? "
                                 "Where CodMovCaixa = ?"),
                  {operador, agora, v, periodo});
  // Confirma is reached only after both Execute calls have returned.
  t.Confirma();
  return true;
}

void Suprimento(Moeda v, const QString& operador, const QDateTime& agora) {
  const LinhaCaixa caixa = PrimeiroCaixa();
  const qint64 periodo = PeriodoAberto();
  Transacao t(Conexao);
  // The same amount is added to three columns, with nulls counted as 0: a Movimento of 100 plus 50
  // gives 150.
  Conexao.Execute(QStringLiteral("Update Caixa Set DataCaixa = ?, Operador = ?, "
                                 "ValorDinheiro = Coalesce(ValorDinheiro, 0) + ?, "
                                 "ValorRecebido = Coalesce(ValorRecebido, 0) + ?, Movimento = Coalesce(Movimento, 0) + ? "
                                 "Where CodCaixa = ?"),
                  {agora.date(), operador, v, v, v, caixa.codCaixa});
  Conexao.Execute(QStringLiteral("Update MovCaixa Set Operador = ?, Abertura = ?, Movto = Coalesce(Movto, 0) + ? "
                                 "Where CodMovCaixa = ?"),
                  {operador, agora, v, periodo});
  t.Confirma();
}
}  // namespace ModCaixa

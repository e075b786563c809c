/*
 * Prices the minutes a stay runs past a partner company's allowance by picking the first of eight
 * switch-and-band rows. It also reads a company's Convenios row, so that a booking can check that
 * the company chosen is still stored, still active and unchanged. Each refusal is built from the
 * fixed sentences at the end of the file. Stored allowances pass through LePeriodo and HHMM, so an
 * "H:MM" text and its "HH:MM" form compare equal.
 */
#include "ModSaidaConvenio.h"

#include <QStringList>

#include "Banco.h"
#include "ModTarifa.h"

namespace ModSaidaConvenio {

Excedente Excesso(qint64 periodoMinutos, qint64 permanenciaMinutos, qint64 totalHoras, const Tarifas& t) {
  Excedente e;
  const qint64 x = permanenciaMinutos - periodoMinutos;
  // With no excess the default Excedente is returned: not excessive, "00:00", row 0 and zero
  // amounts.
  if (x <= 0) return e;
  e.excede = true;
  e.minutos = x;
  e.texto = HHMM(x);
  // A switch with no value matches neither true nor false. For example, with both switches unset
  // and x = 10, no row holds and linha stays 0 even though the stay is in excess.
  auto liga = [](const std::optional<bool>& s, bool valor) { return s.has_value() && *s == valor; };
  const bool ate15 = x <= 15, ate30 = x > 15 && x <= 30, ate60 = x > 30 && x <= 60, acima60 = x > 60;
  // Uses the whole hours of the entire stay. For example, an allowance of 60 and a stay of 150
  // minutes (2 whole hours) give x = 90; with the half-hour switch on, row 4 charges meiaHora x 2.
  const Moeda porHora = t.meiaHora * totalHoras;
  struct Linha {
    bool vale;
    Moeda base, pagar;
  };
  const Linha linhas[] = {
      {liga(t.fracaoQuinzeMinutos, true) && ate15, t.quinzeMinutos, t.quinzeMinutos},
      {liga(t.fracaoMeiaHora, true) && ate30, t.quinzeMinutos, t.quinzeMinutos},
      {liga(t.fracaoMeiaHora, true) && ate60, t.meiaHora, porHora},
      {liga(t.fracaoMeiaHora, true) && acima60, t.meiaHora, porHora},
      {liga(t.fracaoQuinzeMinutos, false) && ate15, t.quinzeMinutos, t.quinzeMinutos},
      {liga(t.fracaoMeiaHora, false) && ate30, t.meiaHora, porHora},
      {liga(t.fracaoMeiaHora, false) && ate60, t.meiaHora, porHora},
      {liga(t.fracaoMeiaHora, false) && acima60, t.meiaHora, porHora},
  };
  // The first row that holds wins, so row order decides overlaps. For x = 10 with the 15-minute
  // switch on, row 1 applies; with it off, row 5 applies, because rows 2 to 4 need x over 15.
  for (int i = 0; i < 8; ++i) {
    if (!linhas[i].vale) continue;
    e.linha = i + 1;
    e.base = linhas[i].base;
    e.pagar = linhas[i].pagar;
    break;
  }
  return e;
}

Excedente Excesso(qint64 periodoMinutos, const QDateTime& entrada, const QDateTime& saida, const Tarifas& t) {
  const ModTarifa::Medida m = ModTarifa::Mede(entrada, saida);
  return Excesso(periodoMinutos, m.totalMinutos, m.totalHoras, t);
}

std::optional<qint64> LePeriodo(const QString& texto) {
  const QStringList partes = texto.trimmed().split(QLatin1Char(':'));
  // A third part is allowed but never read or checked. The minutes must be exactly two digits, so
  // "1:05" gives 65 and "1:5" is rejected; the hours may be of any width.
  if (partes.size() < 2 || partes.size() > 3) return std::nullopt;
  bool okH = false, okM = false;
  const qint64 h = partes[0].toLongLong(&okH);
  const qint64 m = partes[1].toLongLong(&okM);
  if (!okH || !okM || h < 0 || m < 0 || m > 59 || partes[1].size() != 2) return std::nullopt;
  return h * 60 + m;
}

QString HHMM(qint64 minutos) {
  // A negative value shows as "00:00". Hours past 99 simply get more digits: 6000 becomes
  // "100:00".
  if (minutos < 0) minutos = 0;
  return QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

std::optional<Empresa> LeEmpresa(Recordset& rs, ConexaoBD& conexao, qint64 codigo) {
  // Closing first lets a recordset that is already open be reused for this query.
  rs.Close();
  rs.Open(QStringLiteral("Select * From Convenios Where CodConv = ?"), conexao, {static_cast<long long>(codigo)});
  if (rs.Eof()) return std::nullopt;
  Empresa e;
  e.codigo = rs.Fields(QStringLiteral("CodConv")).Inteiro();
  e.nome = rs.Fields(QStringLiteral("Empresa")).Texto();
  const QString periodo = rs.Fields(QStringLiteral("Periodo")).Texto();
  const auto minutos = LePeriodo(periodo);
  // Text that is not a time is kept as it is stored, so the window shows it unchanged.
  e.periodo = minutos ? HHMM(*minutos) : periodo;
  e.valor = rs.Fields(QStringLiteral("ValorPeriodo")).Dinheiro();
  // Only the exact text "ATIVO" counts as active.
  e.ativa = rs.Fields(QStringLiteral("Status")).Texto() == QStringLiteral("ATIVO");
  return e;
}

bool MesmosValores(const Empresa& a, const Empresa& b) {
  // Activity is left out here because ConfereEmpresa checks it separately and gives it its own
  // refusal.
  return a.codigo == b.codigo && a.nome == b.nome && a.periodo == b.periodo && a.valor == b.valor;
}

std::optional<QString> ConfereEmpresa(ConexaoBD& conexao, const Empresa& escolhida) {
  Recordset rs;
  const std::optional<Empresa> agora = LeEmpresa(rs, conexao, escolhida.codigo);
  // Checks run in order: gone, then inactive, then changed. Only the first two add the sentence
  // telling the user to pick another company. The inactive sentence uses the name that was chosen,
  // not the one stored now.
  if (!agora) return MensagemEmpresaRemovida() + QLatin1Char(' ') + MensagemSaidaNaoRegistrada();
  if (!agora->ativa) return MensagemEmpresaInativa(escolhida.nome) + QLatin1Char(' ') + MensagemSaidaNaoRegistrada();
  if (!MesmosValores(*agora, escolhida)) return MensagemEmpresaMudou(escolhida.nome);
  return std::nullopt;
}

QString MensagemEmpresaRemovida() {
  return QStringLiteral("Esta empresa conveniada não existe mais: foi excluída em outra janela.");
}

QString MensagemEmpresaInativa(const QString& nome) {
  return QStringLiteral("A empresa conveniada ") + nome +
         QStringLiteral(" não está mais ativa: o cadastro dela foi alterado em outra janela.");
}

QString MensagemEmpresaMudou(const QString& nome) {
  return QStringLiteral("Os dados da empresa conveniada ") + nome +
         QStringLiteral(" mudaram em outra janela. A saída de convênio não foi registrada: confira o período e o valor "
                        "mostrados agora e confirme a saída de novo.");
}

QString MensagemSaidaNaoRegistrada() {
  return QStringLiteral("A saída de convênio não foi registrada: escolha outra empresa na lista.");
}

}  // namespace ModSaidaConvenio

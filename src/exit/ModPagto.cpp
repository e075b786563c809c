#include "ModPagto.h"

#include <algorithm>
#include <limits>

#include "Banco.h"
#include "ConectaADO.h"
#include "FechaEstadia.h"

namespace ModPagto {

ModTarifa::Tarifas LeTarifas(Recordset& e) {
  ModTarifa::Tarifas t;
  t.DiariaNormal = e.Fields(6).Dinheiro();
  t.DiariaMedios = e.Fields(7).Dinheiro();
  t.DiariaPesados = e.Fields(8).Dinheiro();
  t.MeiaHora = e.Fields(9).Dinheiro();
  t.PrimeiraHoraNormal = e.Fields(10).Dinheiro();
  t.HoraAdicionalNormal = e.Fields(11).Dinheiro();
  t.PrimeiraHoraFimSemana = e.Fields(12).Dinheiro();
  t.HoraAdicionalFimSemana = e.Fields(13).Dinheiro();
  t.PrimeiraHoraNoite = e.Fields(14).Dinheiro();
  t.HoraAdicionalNoite = e.Fields(15).Dinheiro();
  t.PrimeiraHoraConvenio = e.Fields(16).Dinheiro();
  t.HoraAdicionalConvenio = e.Fields(17).Dinheiro();
  t.PrimeiraHoraMedios = e.Fields(18).Dinheiro();
  t.HoraAdicionalMedios = e.Fields(19).Dinheiro();
  t.PrimeiraHoraPesados = e.Fields(20).Dinheiro();
  t.HoraAdicionalPesados = e.Fields(21).Dinheiro();
  t.FracaoMeiaHora = e.Fields(22).Logico();
  t.TarifaDiasNormais = e.Fields(23).Logico();
  t.TarifaFimSemana = e.Fields(24).Logico();
  t.TarifaNoite = e.Fields(25).Logico();
  // Whole minutes; a stored number beyond the 32-bit range stands at its end.
  t.Tolerancia = static_cast<qint32>(std::clamp<qint64>(e.Fields(26).Inteiro(), std::numeric_limits<qint32>::min(),
                                                        std::numeric_limits<qint32>::max()));
  t.TarifaConvenio = e.Fields(29).Logico();
  t.PrimeiraHoraMoto = e.Fields(31).Dinheiro();
  t.HoraAdicionalMoto = e.Fields(32).Dinheiro();
  t.QuinzeMinutos = e.Fields(33).Dinheiro();
  t.FracaoQuinzeMinutos = e.Fields(34).Logico();
  return t;
}

Servicos LeServicos(const QString& placa) {
  Servicos s;
  // The order first, then its items; each row led by its table's name.
  for (const QString& sql : {QStringLiteral("Select 'SaldoServico', rowid, * From SaldoServico Where Placa = ? "
                                            "Order By rowid"),
                             QStringLiteral("Select 'ItensServicos', rowid, * From ItensServicos Where Placa = ? "
                                            "Order By rowid")}) {
    Recordset rs;
    rs.Open(sql, Conexao, {placa});
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList campos;
      for (int i = 0; i < rs.ColunaCount(); ++i) campos << rs.Fields(i).Bruto().toString();
      s.linhas << campos.join(QLatin1Char('|'));
    }
  }
  return s;
}

Carga Carrega(const SaidaAtual::Dados& saida, bool cobrarServicosMensalista, bool saidaConvenio,
              const QDateTime& agora) {
  Carga c;
  ModTarifa::Entrada e;
  e.entrada = saida.entrada;
  e.saida = saida.saida;
  e.carga = agora;
  e.cobrarServicosMensalista = cobrarServicosMensalista;
  e.saidaConvenio = saidaConvenio;
  {
    Recordset rs;
    rs.Open(QStringLiteral("Select * From Empresa"), Conexao);
    if (rs.Eof()) throw ErroBanco(3021, QStringLiteral("Registro de configuração (Empresa) não encontrado"), "Empresa");
    e.tarifas = LeTarifas(rs);
  }
  // The shared stays and services cursors are left on the stay and the
  // plate's order, as the dialog's load always left them: after the load's
  // reconnect they no longer hold whole tables.
  // The stay on display, by its key, while it is still open: its own class
  // flags price it, never those of other stays of the same plate.
  rsMovto.Close();
  rsMovto.Open(QStringLiteral("Select * From Movto Where CodMovto = ? And ControleSaida = ?"), Conexao,
               {static_cast<long long>(saida.codMovto), false});
  c.estadiaAberta = !rsMovto.Eof();
  if (!c.estadiaAberta) {
    c.calculo.medida = ModTarifa::Mede(saida.entrada, saida.saida);
    c.calculo.mensagem = ModTarifa::TextoTempo(c.calculo.medida);
    return c;
  }
  e.estadia.SoServicos = rsMovto.Fields(QStringLiteral("SoServicos")).Logico();
  e.estadia.Moto = rsMovto.Fields(QStringLiteral("Moto")).Logico();
  e.estadia.Medios = rsMovto.Fields(QStringLiteral("Medios")).Logico();
  e.estadia.Pesados = rsMovto.Fields(QStringLiteral("Pesados")).Logico();
  e.estadia.ModoCobranca = rsMovto.Fields(QStringLiteral("ModoCobranca")).Texto();
  rsSaldoServico.Close();
  rsSaldoServico.Open(QStringLiteral("Select * From SaldoServico Where Placa = ?"), Conexao, {saida.placa});
  e.servicos = rsSaldoServico.Eof() ? Moeda() : rsSaldoServico.Fields(QStringLiteral("Total")).Dinheiro();
  c.servicos = LeServicos(saida.placa);
  c.calculo = ModTarifa::Calcula(e);
  return c;
}

namespace {
[[noreturn]] void Recusa(const QString& texto, const QString& fonte) { throw ErroBanco(3021, texto, fonte); }
}  // namespace

QString MensagemServicosMudaram(const QString& placa) {
  return QStringLiteral("Os serviços da placa ") + placa +
         QStringLiteral(" mudaram depois que o pagamento foi calculado (serviço incluído, pago ou cancelado em outra "
                        "tela). Nada foi registrado: confira os novos valores e confirme de novo.");
}

std::optional<QString> Baixa(const Pagamento& p) {
  Transacao t(Conexao);
  // Checks first: nothing is written unless the whole payment can be. A stay
  // closed or cancelled in another window, and services changed in another
  // window, are refusals (the dialog says so), not errors.
  if (!FechaEstadia::Aberta(Conexao, p.codMovto)) return FechaEstadia::MensagemNaoAberta();
  // The services deleted below are those charged: a dialog left open while
  // another window added a service (or paid or cancelled the order) would
  // otherwise delete what it never charged.
  if (!(LeServicos(p.placa) == p.servicos)) return MensagemServicosMudaram(p.placa);
  Recordset caixa;
  caixa.Open(QStringLiteral("Select CodCaixa, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, Movimento "
                            "From Caixa Order By CodCaixa Limit 1"),
             Conexao);
  if (caixa.Eof()) Recusa(QStringLiteral("Não há registro de caixa aberto."), QStringLiteral("Caixa"));
  // The open cash period, found afresh: the shared cursor of the periods is
  // left on the open ones (the first of them is the period booked), so it
  // never has to read every period of the past years before the write.
  rsMovCaixa.Close();
  rsMovCaixa.Open(QStringLiteral("Select * From MovCaixa Where Status = ? Order By CodMovCaixa"), Conexao, {false});
  Recordset periodo;
  periodo.Open(QStringLiteral("Select CodMovCaixa, Movto From MovCaixa Where Status = ? Order By CodMovCaixa Limit 1"),
               Conexao, {false});
  if (periodo.Eof()) Recusa(QStringLiteral("Não há período de caixa aberto."), QStringLiteral("MovCaixa"));
  // The new totals, worked out in the money type (an overflow throws here,
  // before anything is written).
  const Params caixaNova = {caixa.Fields(1).Dinheiro() + p.dinheiro,
                            caixa.Fields(2).Dinheiro() + p.cheque,
                            caixa.Fields(3).Dinheiro() + p.recebido,
                            caixa.Fields(4).Dinheiro() + p.troco,
                            caixa.Fields(5).Dinheiro() + p.total,
                            caixa.Fields(0).Inteiro()};
  const Moeda periodoNovo = periodo.Fields(1).Dinheiro() + p.total;
  const qint64 codPeriodo = periodo.Fields(0).Inteiro();
  caixa.Close();
  periodo.Close();

  FechaEstadia::Pedido fecha;
  fecha.codMovto = p.codMovto;
  fecha.saida = p.saida;
  fecha.permanencia = FechaEstadia::TextoPermanencia(p.horas, p.minutos);
  fecha.valorCobrado = p.total;
  if (!FechaEstadia::Fecha(Conexao, fecha)) return FechaEstadia::MensagemNaoAberta();
  Conexao.Execute(QStringLiteral("Update Caixa Set ValorDinheiro = ?, ValorCheque = ?, ValorRecebido = ?, "
                                 "ValorTroco = ?, Movimento = ? Where CodCaixa = ?"),
                  caixaNova);
  Conexao.Execute(QStringLiteral("Update MovCaixa Set Movto = ? Where CodMovCaixa = ?"),
                  {periodoNovo, static_cast<long long>(codPeriodo)});
  Conexao.Execute(QStringLiteral("Delete From ItensServicos Where Placa = ?"), {p.placa});
  Conexao.Execute(QStringLiteral("Delete From SaldoServico Where Placa = ?"), {p.placa});
  t.Confirma();
  return std::nullopt;
}

}  // namespace ModPagto

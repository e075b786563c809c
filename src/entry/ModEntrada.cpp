/*
 * Entry-desk rules and writes: the desk's customer type mapped to the flags of the Movto row,
 * plate cleaning and checking, the panel text and the recording of an entry. GravaEntrada, inside
 * one Transacao, claims the first free Vagas row or adds a new one, advances both counters of the
 * first Contador row and inserts the Movto row that carries those numbers. ProximaVaga uses the
 * same rule to choose a space, so the space it previews is the one GravaEntrada writes unless
 * another entry takes that space first.
 */
#include "ModEntrada.h"

#include "Banco.h"
#include "ConectaADO.h"
#include "PainelPatio.h"

namespace ModEntrada {
Classe ClasseDe(TipoCliente t) {
  switch (t) {
    case TipoCliente::Mensalista: return {QStringLiteral("MENSALISTA"), false, false, false};
    case TipoCliente::Pesado: return {QStringLiteral("VEICULO PESADO"), true, false, false};
    case TipoCliente::Medio: return {QStringLiteral("VEICULO MEDIO"), false, true, false};
    case TipoCliente::Moto: return {QStringLiteral("MOTO"), false, false, true};
    case TipoCliente::Avulso: break;
  }
  // Avulso has no class flag, and any value not listed also ends here.
  return {QStringLiteral("AVULSO"), false, false, false};
}

QString ModoCobranca(bool diarista) { return diarista ? QStringLiteral("DIARISTA") : QStringLiteral("AVULSO"); }

std::optional<TipoCliente> TipoDoModelo(bool pesados, bool leves, bool medios, bool moto) {
  if (pesados) return TipoCliente::Pesado;
  // A light model maps to Avulso. The order of the checks decides a model with several flags:
  // heavy and medium together give Pesado.
  if (leves) return TipoCliente::Avulso;
  if (medios) return TipoCliente::Medio;
  if (moto) return TipoCliente::Moto;
  return std::nullopt;
}

// Only the length is checked, never the characters, so LimpaPlaca is applied first: "ABC-1234"
// becomes seven characters.
bool PlacaValida(const QString& placa) { return placa.size() == 6 || placa.size() == 7; }

QString LimpaPlaca(const QString& digitado) {
  QString p;
  for (QChar c : digitado)
    if (c != QLatin1Char('-') && !c.isSpace()) p += c.toUpper();
  return p;
}

QString TextoPainel(qint64 veiculosPatio, Moeda totalCaixa) {
  return QStringLiteral("EXISTEM  ") + QString::number(veiculosPatio) + QStringLiteral(" VEICULOS NO PÁTIO ") +
         QStringLiteral("<->") + QStringLiteral(" TOTAL EM CAIXA : ") + totalCaixa.FormatoMoeda();
}

QString PainelAtual() {
  const QVariant caixa = Conexao.Valor(QStringLiteral("Select Movimento From Caixa Order By rowid Limit 1"));
  // A missing Caixa row gives a null value, which converts to 0.
  return TextoPainel(PainelPatio::VeiculosNoPatio(), Moeda::DeRaw(caixa.toLongLong()));
}

Vaga ProximaVaga() {
  // A Status of false marks a free space.
  const QVariant livre = Conexao.Valor("Select Vaga From Vagas Where Status = ? Order By rowid Limit 1", {false});
  if (!livre.isNull()) return {livre.toLongLong(), false};
  const QVariant ultima = Conexao.Valor("Select Vaga From Vagas Order By rowid Desc Limit 1");
  // With no row at all this gives 1. Otherwise it is one above the last row by rowid, not above
  // the highest number: a last row holding 12 gives 13.
  return {ultima.isNull() ? 1 : ultima.toLongLong() + 1, true};
}

void GaranteVagaInicial() {
  // Space 1 is added only when the table is empty, so calling this again changes nothing.
  if (Conexao.Valor("Select Count(*) From Vagas").toLongLong() == 0)
    Conexao.Execute("Insert Into Vagas (Vaga, Status) Values (?, ?)", {1, false});
}

bool EhMensalista(const QString& placa) {
  // A match in either plate column counts.
  return Conexao.Valor("Select Count(*) From Mensalidades Where Placa = ? Or Placa2 = ?", {placa, placa}).toLongLong() >
         0;
}

EntradaGravada GravaEntrada(const DadosEntrada& d) {
  EntradaGravada g;
  Transacao t(Conexao);

  // The space is chosen here, inside the transaction, so that the number
  // written is the one free at this moment.
  const QVariant livre = Conexao.Valor("Select rowid From Vagas Where Status = ? Order By rowid Limit 1", {false});
  // The free row is found and then updated by its rowid, so the row that is read is the same row
  // that is marked taken.
  if (!livre.isNull()) {
    const long long id = livre.toLongLong();
    g.vaga = Conexao.Valor("Select Vaga From Vagas Where rowid = ?", {id}).toLongLong();
    Conexao.Execute("Update Vagas Set Status = ? Where rowid = ?", {true, id});
  } else {
    const QVariant ultima = Conexao.Valor("Select Vaga From Vagas Order By rowid Desc Limit 1");
    g.vaga = ultima.isNull() ? 1 : ultima.toLongLong() + 1;
    Conexao.Execute("Insert Into Vagas (Vaga, Status) Values (?, ?)", {static_cast<long long>(g.vaga), true});
  }

  const QVariant idContador = Conexao.Valor("Select rowid From Contador Order By rowid Limit 1");
  // Thrown before Confirma, so the space taken above is not committed.
  if (idContador.isNull())
    throw ErroBanco(3021, QStringLiteral("O registro de contadores (Contador) não existe."), QStringLiteral("Contador"));
  const long long idC = idContador.toLongLong();
  // Both counters go up by one and are written back to the same row: UltimoTicket 41 gives ticket
  // 42, and VeiculosPatio 7 becomes 8.
  g.ticket = Conexao.Valor("Select UltimoTicket From Contador Where rowid = ?", {idC}).toLongLong() + 1;
  g.veiculosPatio = Conexao.Valor("Select VeiculosPatio From Contador Where rowid = ?", {idC}).toLongLong() + 1;
  Conexao.Execute("Update Contador Set UltimoTicket = ?, VeiculosPatio = ? Where rowid = ?",
                  {static_cast<long long>(g.ticket), static_cast<long long>(g.veiculosPatio), idC});

  const Classe c = ClasseDe(d.tipo);
  // The same moment fills both DataMov and Entrada.
  Conexao.Execute(
      "Insert Into Movto (DataMov, NTicket, Operador, Placa, Entrada, Modalidade, Moto, ModoCobranca, VeiculosPatio, "
      "Modelo, Cor, Vaga, Pesados, Medios) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {d.momento, static_cast<long long>(g.ticket), d.operador, d.placa, d.momento, c.modalidade, c.moto,
       ModoCobranca(d.diarista), static_cast<long long>(g.veiculosPatio), d.modelo, d.cor,
       static_cast<long long>(g.vaga), c.pesados, c.medios});
  // Read on the same connection right after the insert, so this is the rowid of the Movto row just
  // written.
  g.codMovto = Conexao.Valor("Select last_insert_rowid()").toLongLong();

  // Only this call commits the transaction; an exception thrown earlier leaves the function before
  // it is reached.
  t.Confirma();
  return g;
}

void MarcaSoServicos(qint64 codMovto) {
  // ControleSaida false limits the change to a stay not yet closed, so a vehicle that has already
  // left keeps its row unchanged.
  Conexao.Execute("Update Movto Set SoServicos = ? Where CodMovto = ? And ControleSaida = ?",
                  {true, static_cast<long long>(codMovto), false});
}
}  // namespace ModEntrada

/*
 * Builds the benchmark databases the same way on every run. EstadiaDe derives each stay of the
 * history from its day and index, hashed through Mistura, so the fillers for Movto, HistServicos,
 * MovCaixa and the agreement tables compute the same stays without reading them back. Gera creates
 * the file with the program's own creation code and runs every filler through prepared Insercao
 * statements in one transaction, then the login's housekeeping in a second. PastaGerada caches the
 * result per option key behind a lock file, and CopiaDeTrabalho copies that cache into a fresh
 * folder that RemoveCopia deletes.
 */
#include "GeraTrafego.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

#include "Config.h"
#include "CriaBancoDados.h"
#include "ModManutencao.h"

namespace GeraTrafego {
namespace {
// The day every generated database treats as today; Agora puts it at 10:00, and the first day of
// traffic is this day minus the number of days.
const QDate kHoje(2026, 12, 14);

// The same sequence always gives the same bits, so a stay is identical in every filler and every
// run; EstadiaDe takes separate bit slices of the result for arrival jitter, length, plate kind,
// model, colour, cancellation and services.
std::uint64_t Mistura(std::uint64_t x) {
  // splitmix64: a stable spread of the stay's number into pseudo-random bits.
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Indexed together with kClasse: row m of kClasse gives the class flags of model m, exactly one of
// them set.
const char* const kModelos[] = {"GOL",    "PALIO",  "UNO",      "CELTA",   "CORSA", "FIESTA", "KA",
                                "ONIX",   "HB20",   "SANDERO",  "CIVIC",   "COROLLA", "ECOSPORT", "SPIN",
                                "S10",    "HILUX",  "SPRINTER", "DUCATO",  "CG 160", "BIZ"};
// Pesados, Leves, Medios, Moto of each model above.
const int kClasse[][4] = {{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0},
                          {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0},
                          {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0},
                          {0, 0, 1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 1}};
constexpr int kNumModelos = sizeof(kModelos) / sizeof(kModelos[0]);
const char* const kCores[] = {"BRANCO", "PRETO", "PRATA", "CINZA", "VERMELHO", "AZUL", "VERDE", "AMARELO", "BEGE"};
constexpr int kNumCores = sizeof(kCores) / sizeof(kCores[0]);
const char* const kServicos[] = {"LAVAGEM SIMPLES", "LAVAGEM COMPLETA", "ENCERAMENTO", "HIGIENIZACAO"};
// Prices in reais, one for each entry of kServicos at the same index; service id in the tables is
// the index plus one.
const int kValorServico[] = {20, 35, 50, 80};
constexpr int kNumServicos = 4;
// Stays take space i % kVagas + 1, and PreenchePatio creates max(kVagas, noPatio) spaces.
constexpr int kVagas = 60;

// Fixed width, most significant digit first, padded with '0'; higher digits that do not fit are
// dropped. Example: n = 37, width 3 gives "011".
QString Base36(std::uint64_t n, int largura) {
  static const char d[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  QString s(largura, QLatin1Char('0'));
  for (int i = largura - 1; i >= 0; --i) {
    s[i] = QLatin1Char(d[n % 36]);
    n /= 36;
  }
  return s;
}

// Default options give only the day count, e.g. "30"; if any other field differs, all eight are
// appended (dias 30 with 500 stays a day gives "30-500-10-10-200-40-12-3000-1"), so each option
// set gets its own cache folder.
QString Chave(const Opcoes& o) {
  const Opcoes p;
  QString k = QString::number(o.dias);
  if (o.estadiasPorDia != p.estadiasPorDia || o.canceladasPorMil != p.canceladasPorMil ||
      o.servicosPorCem != p.servicosPorCem || o.mensalistas != p.mensalistas || o.noPatio != p.noPatio ||
      o.patioComServicos != p.patioComServicos || o.placasFrequentes != p.placasFrequentes || o.limpeza != p.limpeza)
    k += QStringLiteral("-%1-%2-%3-%4-%5-%6-%7-%8")
             .arg(o.estadiasPorDia)
             .arg(o.canceladasPorMil)
             .arg(o.servicosPorCem)
             .arg(o.mensalistas)
             .arg(o.noPatio)
             .arg(o.patioComServicos)
             .arg(o.placasFrequentes)
             .arg(o.limpeza ? 1 : 0);
  return k;
}

QString Raiz() { return QStringLiteral("/tmp/cantiluz-bench"); }

// QFile::copy fails when the target already exists; the copy is then made readable and writable by
// its owner only.
bool CopiaArquivo(const QString& de, const QString& para) {
  if (!QFile::copy(de, para)) return false;
  QFile::setPermissions(para, QFile::ReadOwner | QFile::WriteOwner);
  return true;
}

// Tickets cycle through 1..10000: sequence 0 gives 1, 9999 gives 10000, 10000 gives 1 again.
qint64 TicketDe(qint64 sequencia) { return sequencia % 10000 + 1; }
}  // namespace

QDateTime Agora() { return QDateTime(kHoje, QTime(10, 0)); }

QString PlacaConhecida() { return QStringLiteral("CON1234"); }
QString PlacaNova() { return QStringLiteral("NOV9876"); }

QString Contexto::PlacaMensalista(int n) { return QStringLiteral("MEN%1").arg(n, 4, 10, QLatin1Char('0')); }

// With 300 stays a day, passo is 57600 / 300 = 192 s, so stay 10 arrives at 06:00 + 1920 s + (h %
// 60) s, between 06:32:00 and 06:32:59.
Estadia Contexto::EstadiaDe(int dia, int i) const {
  Estadia e;
  e.sequencia = static_cast<qint64>(dia) * o.estadiasPorDia + i;
  e.ticket = TicketDe(e.sequencia);
  const std::uint64_t h = Mistura(static_cast<std::uint64_t>(e.sequencia));
  const QDate data = primeiroDia.addDays(dia);
  // Arrivals spread from 06:00 to 22:00; stays of 15 minutes to 4 hours.
  const int passo = std::max(1, 16 * 3600 / std::max(1, o.estadiasPorDia));
  const int chegada = 6 * 3600 + i * passo + static_cast<int>(h % 60);
  // Arrival is capped at 19:59:59, and a stay lasts at most 239 minutes, so the exit always falls
  // on the same day.
  e.entrada = QDateTime(data, QTime(0, 0).addSecs(std::min(chegada, 86399 - 4 * 3600)));
  // Length runs from 15 to 239 minutes; the price is 5 reais plus 3 per full hour: 15–59 min gives
  // 5, 60–119 gives 8, 120–179 gives 11 and 180–239 gives 14.
  const int minutos = 15 + static_cast<int>((h >> 8) % 225);
  e.saida = e.entrada.addSecs(minutos * 60);
  const int tipo = static_cast<int>((h >> 16) % 100);
  e.modalidade = QStringLiteral("AVULSO");
  // Stay 0 of every day is the known plate, so that plate has one stay on each day of history.
  if (i == 0) {
    e.placa = PlacaConhecida();
  } else if (tipo < 50) {
    e.placa = QStringLiteral("REG%1").arg(static_cast<int>((h >> 24) % std::max(1, o.placasFrequentes)), 4, 10,
                                          QLatin1Char('0'));
  } else if (tipo < 55 && o.mensalistas > 0) {
    e.placa = PlacaMensalista(static_cast<int>((h >> 24) % o.mensalistas));
    e.modalidade = QStringLiteral("MENSALISTA");
  } else {
    // 'U' plus the sequence in six base-36 digits gives every remaining stay a plate of its own.
    e.placa = QLatin1Char('U') + Base36(static_cast<std::uint64_t>(e.sequencia), 6);
  }
  const int m = static_cast<int>((h >> 32) % kNumModelos);
  e.modelo = QString::fromLatin1(kModelos[m]);
  e.cor = QString::fromLatin1(kCores[(h >> 40) % kNumCores]);
  e.vaga = i % kVagas + 1;
  e.valor = e.modalidade == QLatin1String("MENSALISTA") ? Moeda() : Moeda::DeReais(5 + 3 * (minutos / 60));
  // Cancellation happens with probability canceladasPorMil / 1000; a cancelled stay never has
  // services.
  e.cancelada = static_cast<int>((h >> 44) % 1000) < o.canceladasPorMil;
  e.comServicos = !e.cancelada && static_cast<int>((h >> 54) % 100) < o.servicosPorCem;
  return e;
}

// ---------------------------------------------------------------- inserts

Insercao::Insercao(ConexaoBD& c, const char* sql) : c_(c) {
  // A statement the schema rejects throws the connection's error at construction, before any row
  // is written.
  if (sqlite3_prepare_v2(c.Handle(), sql, -1, &s_, nullptr) != SQLITE_OK) throw c.Erro();
}
Insercao::~Insercao() { sqlite3_finalize(s_); }

void Insercao::Executa(const Params& p) {
  // Reset and cleared bindings let one prepared statement run once per row; a parameter left unset
  // binds as NULL.
  sqlite3_reset(s_);
  sqlite3_clear_bindings(s_);
  // Positions are 1-based: int and long long bind as integers, double as real, anything else as
  // its string form in UTF-8, copied by SQLite because b goes out of scope.
  for (size_t k = 0; k < p.size(); ++k) {
    const int idx = static_cast<int>(k) + 1;
    const QVariant& v = p[k].v;
    if (v.isNull()) {
      sqlite3_bind_null(s_, idx);
    } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
      sqlite3_bind_int64(s_, idx, v.toLongLong());
    } else if (v.typeId() == QMetaType::Double) {
      sqlite3_bind_double(s_, idx, v.toDouble());
    } else {
      const QByteArray b = v.toString().toUtf8();
      sqlite3_bind_text(s_, idx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
  }
  // Any result but SQLITE_DONE, such as a constraint failure, throws and stops the filler.
  if (sqlite3_step(s_) != SQLITE_DONE) throw c_.Erro();
}

// Formats with snprintf instead of QDateTime::toString; example: 10:05:09 on the first day of a
// month comes out as "YYYY-MM-01 10:05:09".
QString Momento(const QDateTime& d) {
  const QDate a = d.date();
  const QTime t = d.time();
  char b[24];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", a.year(), a.month(), a.day(), t.hour(), t.minute(),
                t.second());
  return QString::fromLatin1(b);
}

namespace {
// The day's storage text at midnight, used for date-only columns.
QString Dia(const QDate& d) { return Momento(QDateTime(d, QTime(0, 0))); }
QString Permanencia(const Estadia& e) {
  const qint64 s = e.entrada.secsTo(e.saida);
  // Example: 95 minutes (5700 s) gives "1 Horas :35 Minutos".
  return QStringLiteral("%1 Horas :%2 Minutos").arg(s / 3600).arg((s % 3600) / 60);
}
}  // namespace

// ---------------------------------------------------------------- fillers

void PreencheCadastros(Contexto& x) {
  Insercao modelo(x.c, "INSERT INTO Modelos (Modelos, Pesados, Leves, Medios, Moto) VALUES (?, ?, ?, ?, ?)");
  for (int m = 0; m < kNumModelos; ++m)
    modelo.Executa({kModelos[m], kClasse[m][0], kClasse[m][1], kClasse[m][2], kClasse[m][3]});
  // Colour 1 (BRANCO) comes with every new database.
  Insercao cor(x.c, "INSERT INTO Cores (CodCor, Cor) VALUES (?, ?)");
  // Starts at index 1 with code k + 1, so PRETO gets code 2 and BRANCO, created with the database,
  // is not inserted again.
  for (int k = 1; k < kNumCores; ++k) cor.Executa({k + 1, kCores[k]});
  Insercao servico(x.c, "INSERT INTO Servicos (Servico, Valor) VALUES (?, ?)");
  for (int k = 0; k < kNumServicos; ++k) servico.Executa({kServicos[k], Moeda::DeReais(kValorServico[k])});
  Insercao caixa(x.c,
                 "INSERT INTO Caixa (DataCaixa, Operador, ValorDinheiro, ValorCheque, ValorRecebido, ValorTroco, "
                 "Movimento, FundoCaixa, ValorRetirada) VALUES (?, ?, 0, 0, 0, 0, ?, ?, 0)");
  // Today's cash row for the operator, with 420 reais of movement, the same amount as today's open
  // period in MovCaixa.
  caixa.Executa({Dia(x.hoje), kOperador, Moeda::DeReais(420), Moeda::DeReais(100)});
}

void PreencheMensalidades(Contexto& x) {
  Insercao ins(x.c,
               "INSERT INTO Mensalidades (Nome, DataCadastro, Endereco, Bairro, Referencia, Cidade, Fone, Placa, "
               "Marca, Placa2, DataVencto, Pago, ValorMens, Modalidade, Observacao, Status) "
               "VALUES (?, ?, 'RUA DAS FLORES 100', 'CENTRO', '', 'CIDADE', '3333-4444', ?, ?, ?, ?, ?, ?, "
               "'MENSAL', '', 'ATIVO')");
  for (int n = 0; n < x.o.mensalistas; ++n) {
    // Due dates run from 20 days ago to 39 days ahead: customer 0 is due 20 days ago and unpaid
    // ("NÃO"), customer 25 is due in 5 days and paid.
    const QDate vencimento = x.hoje.addDays(n % 60 - 20);
    // Every fifth customer has a second plate, "MEX" plus its number; the rest leave Placa2 empty.
    ins.Executa({QStringLiteral("CLIENTE MENSAL %1").arg(n), Dia(x.primeiroDia), Contexto::PlacaMensalista(n),
                 kModelos[n % kNumModelos], n % 5 == 0 ? QStringLiteral("MEX%1").arg(n, 4, 10, QLatin1Char('0')) : "",
                 Dia(vencimento), vencimento < x.hoje ? "NÃO" : "SIM", Moeda::DeReais(150)});
  }
}

void PreencheMovto(Contexto& x) {
  Insercao ins(x.c,
               "INSERT INTO Movto (DataMov, NTicket, Operador, Placa, Entrada, Saida, Modalidade, VeiculosPatio, "
               "ValorCobrado, Permanencia, Cancelados, ControleSaida, Modelo, Cor, Vaga, Pesados, Medios, SoServicos, "
               "ModoCobranca, Moto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 0, 0, 0, 'AVULSO', 0)");
  // DataMov is the entry moment; a cancelled stay stores a zero charge and "CANCELADO" instead of
  // its length.
  for (int d = 0; d < x.o.dias; ++d)
    for (int i = 0; i < x.o.estadiasPorDia; ++i) {
      const Estadia e = x.EstadiaDe(d, i);
      const QString entrada = Momento(e.entrada);
      ins.Executa({entrada, e.ticket, kOperador, e.placa, entrada, Momento(e.saida), e.modalidade, i % x.o.noPatio + 1,
                   e.cancelada ? Moeda() : e.valor, e.cancelada ? QStringLiteral("CANCELADO") : Permanencia(e),
                   e.cancelada, e.modelo, e.cor, e.vaga});
    }
}

void PreencheHistServicos(Contexto& x) {
  Insercao ins(x.c,
               "INSERT INTO HistServicos (DataMov, NTicket, Pedido, Placa, IdServ, Servico, Valor, Status, Cliente, "
               "Fone) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?)");
  for (int d = 0; d < x.o.dias; ++d) {
    const QString dia = Dia(x.primeiroDia.addDays(d));
    for (int i = 0; i < x.o.estadiasPorDia; ++i) {
      const Estadia e = x.EstadiaDe(d, i);
      if (!e.comServicos) continue;
      // One or two items by the parity of the sequence, with consecutive services: sequence 7
      // gives two items, services 3 and 0 (ids 4 and 1), both under order number = ticket.
      const int itens = 1 + static_cast<int>(e.sequencia % 2);
      for (int k = 0; k < itens; ++k) {
        const int s = static_cast<int>((e.sequencia + k) % kNumServicos);
        ins.Executa({dia, e.ticket, e.ticket, e.placa, s + 1, kServicos[s], Moeda::DeReais(kValorServico[s]),
                     QStringLiteral("CLIENTE %1").arg(e.placa), "3333-4444"});
      }
    }
  }
}

void PreencheMovCaixa(Contexto& x) {
  Insercao ins(x.c, "INSERT INTO MovCaixa (Operador, Abertura, Fechamento, Movto, Status) VALUES (?, ?, ?, ?, ?)");
  for (int d = 0; d < x.o.dias; ++d) {
    const QDate dia = x.primeiroDia.addDays(d);
    Moeda periodo[2];
    for (int i = 0; i < x.o.estadiasPorDia; ++i) {
      const Estadia e = x.EstadiaDe(d, i);
      // A non-cancelled stay's charge goes to the morning period (06:00–14:00) when it leaves
      // before 14:00, otherwise to the afternoon one (14:00–23:00).
      if (!e.cancelada) periodo[e.saida.time().hour() < 14 ? 0 : 1] += e.valor;
    }
    ins.Executa({kOperador, Momento(QDateTime(dia, QTime(6, 0))), Momento(QDateTime(dia, QTime(14, 0))), periodo[0],
                 true});
    ins.Executa({kOperador, Momento(QDateTime(dia, QTime(14, 0))), Momento(QDateTime(dia, QTime(23, 0))), periodo[1],
                 true});
  }
  // Today's first period is open.
  ins.Executa({kOperador, Momento(QDateTime(x.hoje, QTime(6, 0))), nullptr, Moeda::DeReais(420), false});
}

void PreenchePatio(Contexto& x) {
  // Yard stays continue the history's sequence, so their tickets continue its cycle. Example with
  // 30 days of 300: the last history stay is 8999 (ticket 9000), and yard stay 0 is sequence 9000,
  // ticket 9001.
  const qint64 ultimaSequencia = static_cast<qint64>(x.o.dias) * x.o.estadiasPorDia;
  Insercao movto(x.c,
                 "INSERT INTO Movto (DataMov, NTicket, Operador, Placa, Entrada, Modalidade, VeiculosPatio, "
                 "Cancelados, ControleSaida, Modelo, Cor, Vaga, Pesados, Medios, SoServicos, ModoCobranca, Moto) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, 0, 0, 0, 'AVULSO', 0)");
  Insercao itens(x.c,
                 "INSERT INTO ItensServicos (Pedido, NTicket, Placa, IdServ, Servico, Valor, ClienteMensalista, Status) "
                 "VALUES (?, ?, ?, ?, ?, ?, 0, 0)");
  Insercao hist(x.c,
                "INSERT INTO HistServicos (DataMov, NTicket, Pedido, Placa, IdServ, Servico, Valor, Status, Cliente, "
                "Fone) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)");
  Insercao saldo(x.c,
                 "INSERT INTO SaldoServico (NTicket, Pedido, Placa, Total, ClienteMensalista, Status, Cliente, Fone) "
                 "VALUES (?, ?, ?, ?, 0, 0, ?, ?)");
  // Starting from the last history ticket keeps the counter correct even when the yard is empty;
  // pedido stays there when no yard stay has services.
  qint64 ticket = TicketDe(ultimaSequencia - 1);
  qint64 pedido = ticket;
  for (int k = 0; k < x.o.noPatio; ++k) {
    const qint64 seq = ultimaSequencia + k;
    ticket = TicketDe(seq);
    const QString placa = QStringLiteral("PAT%1").arg(k, 4, 10, QLatin1Char('0'));
    // Entries four minutes apart from 06:00; with 40 stays the last one enters at 08:36, before
    // Agora's 10:00.
    const QString entrada = Momento(QDateTime(x.hoje, QTime(6, 0).addSecs(k * 240)));
    movto.Executa({entrada, ticket, kOperador, placa, entrada, "AVULSO", k + 1, kModelos[k % kNumModelos],
                   kCores[k % kNumCores], k + 1});
    // The first patioComServicos yard stays each get two pending services, numbered by their own
    // ticket, with items, history rows of status 0 and one balance holding their total.
    if (k < x.o.patioComServicos) {
      pedido = ticket;
      Moeda total;
      for (int s = 0; s < 2; ++s) {
        const int id = (k + s) % kNumServicos;
        const Moeda valor = Moeda::DeReais(kValorServico[id]);
        total += valor;
        itens.Executa({pedido, ticket, placa, id + 1, kServicos[id], valor});
        hist.Executa({Dia(x.hoje), ticket, pedido, placa, id + 1, kServicos[id], valor, "CLIENTE PATIO", "3333-5555"});
      }
      saldo.Executa({ticket, pedido, placa, total, "CLIENTE PATIO", "3333-5555"});
    }
  }
  Insercao vaga(x.c, "INSERT INTO Vagas (Vaga, Status) VALUES (?, ?)");
  // Space v is marked occupied exactly when v <= noPatio, matching space k + 1 given to yard stay
  // k.
  for (int v = 1; v <= std::max(kVagas, x.o.noPatio); ++v) vaga.Executa({v, v <= x.o.noPatio});
  x.c.Execute("UPDATE Contador SET UltimoTicket = ?, VeiculosPatio = ?, UltimoPedido = ?",
              {ticket, x.o.noPatio, pedido});
}

// Two expenses a day, the number one above the last and back to 1 after 5000,
// as the expenses window and the login's housekeeping leave them.
void PreencheDespesas(Contexto& x) {
  static const char* const kDescricoes[] = {"MATERIAL DE LIMPEZA", "CONTA DE LUZ", "CAFE E ACUCAR", "MANUTENCAO PORTAO"};
  Insercao ins(x.c, "INSERT INTO Despesa (Codigo, DataMov, \"Desc\", Valor) VALUES (?, ?, ?, ?)");
  qint64 codigo = 0;
  for (int d = 0; d < x.o.dias; ++d) {
    const QString dia = Dia(x.primeiroDia.addDays(d));
    for (int k = 0; k < 2; ++k) {
      // Codes climb by one and go back to 1 after 5000; 30 days use only codes 1 to 60.
      codigo = codigo >= 5000 ? 1 : codigo + 1;
      // Values in cents from 1500 to 21499: day 2, second expense gives 1500 + 85 = 1585.
      ins.Executa({static_cast<long long>(codigo), dia, kDescricoes[(d + k) % 4], Moeda::DeCentavos(1500 + (d * 37 + k * 11) % 20000)});
    }
  }
}

// ---------------------------------------------------------------- files

void PreencheHistMensalistas(Contexto& x) {
  Insercao ins(x.c,
               "INSERT INTO HistMensalistas (DataMov, CodMens, Mensalista, Placa, Mensalidade, Servicos, Valor) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)");
  // From the month of the first day through today's month, customer n pays on the month's day 1 +
  // n % 28, skipped when that day falls before the history or after today.
  for (QDate mes(x.primeiroDia.year(), x.primeiroDia.month(), 1); mes <= x.hoje; mes = mes.addMonths(1))
    for (int n = 0; n < x.o.mensalistas; ++n) {
      const QDate dia = mes.addDays(n % 28);
      if (dia < x.primeiroDia || dia > x.hoje) continue;
      // Every seventh customer also pays 35 reais of services, so Valor is 150 or 185.
      const Moeda servicos = n % 7 == 0 ? Moeda::DeReais(35) : Moeda();
      ins.Executa({Dia(dia), n + 1, QStringLiteral("CLIENTE MENSAL %1").arg(n), Contexto::PlacaMensalista(n),
                   Moeda::DeReais(150), servicos, Moeda::DeReais(150) + servicos});
    }
}

void PreencheConvenios(Contexto& x) {
  Insercao conv(x.c,
                "INSERT INTO Convenios (Empresa, DataCadastro, Endereco, Bairro, Fone, Celular, DataVencto, Periodo, "
                "ValorPeriodo, Observacao, Status) VALUES (?, ?, 'AV CENTRAL 500', 'CENTRO', '3333-5555', '', ?, "
                "'02:00', ?, '', 'ATIVO')");
  // Due dates run from 10 days ago (company 1) onward, one day apart per company.
  for (int k = 0; k < kConvenios; ++k)
    conv.Executa({QStringLiteral("EMPRESA CONVENIADA %1").arg(k + 1), Dia(x.primeiroDia), Dia(x.hoje.addDays(k - 10)),
                  Moeda::DeReais(8 + k % 5)});
  // Ten agreement exits a day in the history; those of the last 30 days are
  // still open, spread over every company but the last.
  Insercao hist(x.c,
                "INSERT INTO HistConvenio (DataMov, Empresa, Periodo, Placa, Entrada, Saida, Valor) "
                "VALUES (?, ?, '02:00', ?, ?, ?, ?)");
  Insercao mov(x.c,
               "INSERT INTO MovConvenios (DataMov, Empresa, Periodo, Valor, NTicket, Placa, Modelo, Entrada, Saida, "
               "Permanencia, Excedente, CodConvenio, Status) VALUES (?, ?, '02:00', ?, ?, ?, ?, ?, ?, ?, '00:00', ?, 0)");
  for (int d = 0; d < x.o.dias; ++d)
    for (int i = 0; i < 10; ++i) {
      const Estadia e = x.EstadiaDe(d, i);
      // k cycles over the first kConvenios - 1 companies only, so company kConvenios
      // (kConvenioSemEstadias) never gets a stay.
      const int k = (d * 10 + i) % (kConvenios - 1);
      const QString empresa = QStringLiteral("EMPRESA CONVENIADA %1").arg(k + 1);
      const Moeda valor = Moeda::DeReais(8 + k % 5);
      const QString saida = Momento(e.entrada.addSecs(5400));
      hist.Executa({Dia(e.entrada.date()), empresa, e.placa, Momento(e.entrada), saida, valor});
      // Only the last 30 days get open agreement rows (every day when the history is 30 days or
      // shorter); each exit is 90 minutes after entry, hence "01:30".
      if (d >= x.o.dias - 30)
        mov.Executa({Dia(e.entrada.date()), empresa, valor, e.ticket, e.placa, e.modelo, Momento(e.entrada), saida,
                     "01:30", k + 1});
    }
}

void Gera(const QString& pastaPrograma, const Opcoes& o) {
  QDir().mkpath(pastaPrograma);
  Config::DefinePastaPrograma(pastaPrograma);
  QString erro;
  // The program's creation code makes the file and the login user; it fails when BD/Estacao.db
  // already exists.
  if (!CriaBancoDados::Cria(pastaPrograma, kUsuario, kSenha, &erro))
    throw ErroBanco(-1, QStringLiteral("Criação do banco de teste: ") + erro);
  ConexaoBD c;
  c.Abre(Config::CaminhoBanco(), Config::SenhaBanco());
  Contexto x{c, o, kHoje.addDays(-o.dias), kHoje};
  {
    // A filler that throws skips Confirma, so the fillers commit together or not at all.
    Transacao t(c);
    PreencheCadastros(x);
    PreencheMensalidades(x);
    PreencheMovto(x);
    PreencheHistServicos(x);
    PreencheMovCaixa(x);
    PreenchePatio(x);
    PreencheDespesas(x);
    PreencheHistMensalistas(x);
    PreencheConvenios(x);
    t.Confirma();
  }
  if (o.limpeza) {
    Transacao t(c);
    // The housekeeping runs after the fillers in its own transaction, with Agora as its "now", so
    // it finds the full history.
    for (const auto& cmd : ModManutencao::Limpeza(Agora())) c.Execute(cmd.sql, cmd.parametros);
    t.Confirma();
  }
  c.Fecha();
}

QString PastaGerada(const Opcoes& o) {
  const QString base = QStringLiteral("%1/v%2").arg(Raiz()).arg(kVersao);
  QDir().mkpath(base);
  QFile::setPermissions(Raiz(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString pasta = base + QLatin1Char('/') + Chave(o);
  const QString pronto = pasta + QStringLiteral("/pronto");
  // A finished folder is returned without taking the lock; checked again after locking because
  // another process may have finished while this one waited.
  if (QFileInfo::exists(pronto)) return pasta;
  QLockFile trava(pasta + QStringLiteral(".lock"));
  trava.setStaleLockTime(0);  // a generation may take minutes; a dead holder's lock is still taken over
  trava.lock();
  if (QFileInfo::exists(pronto)) return pasta;
  // Clears what a failed earlier attempt left, then generates into a folder named after this
  // process.
  QDir(pasta).removeRecursively();
  const QString temp = pasta + QStringLiteral(".tmp-%1").arg(getpid());
  QDir(temp).removeRecursively();
  std::fprintf(stderr, "Gerando %d dias de tráfego em %s...\n", o.dias, qPrintable(pasta));
  Gera(temp, o);
  // Files holding data are the owner's alone.
  for (const char* f : {"/BD/Estacao.db", "/Cantiluz.ini"})
    QFile::setPermissions(temp + QLatin1String(f), QFile::ReadOwner | QFile::WriteOwner);
  QFile f(temp + QStringLiteral("/pronto"));
  f.open(QIODevice::WriteOnly);
  f.write(QByteArray::number(kVersao));
  f.close();
  // The final folder appears only by renaming a finished one, with the marker already in it, so a
  // reader never sees half a database.
  if (!QDir().rename(temp, pasta)) throw ErroBanco(-1, QStringLiteral("Não foi possível guardar ") + pasta);
  return pasta;
}

QString CopiaDeTrabalho(const Opcoes& o) {
  const QString origem = PastaGerada(o);
  // The template gives each copy its own folder; autoremove is off so the folder outlives t and
  // the caller removes it.
  QTemporaryDir t(Raiz() + QStringLiteral("/trabalho-XXXXXX"));
  t.setAutoRemove(false);
  const QString pasta = t.path();
  QDir(pasta).mkpath(QStringLiteral("BD"));
  if (!CopiaArquivo(origem + QStringLiteral("/BD/Estacao.db"), pasta + QStringLiteral("/BD/Estacao.db")) ||
      !CopiaArquivo(origem + QStringLiteral("/Cantiluz.ini"), pasta + QStringLiteral("/Cantiluz.ini")))
    throw ErroBanco(-1, QStringLiteral("Não foi possível copiar ") + origem);
  Config::DefinePastaPrograma(pasta);
  return pasta;
}

void RemoveCopia(const QString& pasta) {
  // Removes only folders under the working-copy prefix, so a call with the cache folder or any
  // other path does nothing.
  if (pasta.startsWith(Raiz() + QStringLiteral("/trabalho-"))) QDir(pasta).removeRecursively();
}
}  // namespace GeraTrafego

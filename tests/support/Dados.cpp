/*
 * Writes test rows straight into the test database through the shared connection Conexao, binding
 * every value to a ? mark; only DefineEmpresa splices in a column name. Each helper runs its
 * statements on their own, with no transaction. The printer pair works together: InstalaImpressora
 * creates or empties the file the printer device setting names, and Impresso reads back what was
 * written to it since.
 */
#include "Dados.h"

#include <QFile>

#include "ConectaADO.h"
#include "Config.h"

namespace Dados {
void InsereModelo(const QString& nome, bool pesados, bool leves, bool medios, bool moto) {
  Conexao.Execute("Insert Into Modelos (Modelos, Pesados, Leves, Medios, Moto) Values (?, ?, ?, ?, ?)",
                  {nome, pesados, leves, medios, moto});
}

void InsereCor(int codigo, const QString& nome) {
  Conexao.Execute("Insert Into Cores (CodCor, Cor) Values (?, ?)", {codigo, nome});
}

void InsereMensalista(const QString& nome, const QString& placa, const QString& placa2, const QString& marca,
                      const QDateTime& vencimento, const QString& status) {
  Conexao.Execute(
      "Insert Into Mensalidades (Nome, Placa, Placa2, Marca, DataVencto, Status) Values (?, ?, ?, ?, ?, ?)",
      {nome, placa, placa2, marca, vencimento, status});
}

// n is pre-incremented, so spaces are numbered from 1 in list order: {false, true} gives Vaga 1
// free and Vaga 2 occupied.
void InsereVagas(std::initializer_list<bool> ocupadas) {
  long long n = 0;
  for (bool o : ocupadas) Conexao.Execute("Insert Into Vagas (Vaga, Status) Values (?, ?)", {++n, o});
}

// The Update has no Where, so every Contador row gets both values; the casts bind them as long
// long.
void DefineContador(qint64 ultimoTicket, qint64 veiculosPatio) {
  Conexao.Execute("Update Contador Set UltimoTicket = ?, VeiculosPatio = ?",
                  {static_cast<long long>(ultimoTicket), static_cast<long long>(veiculosPatio)});
}

// DataMov and Entrada both take entrada. A closed stay gets Saida one hour later and ControleSaida
// true: an entrada of 08:00 gives a Saida of 09:00. An open stay gets a default QDateTime as
// Saida.
qint64 InsereEstadia(const QString& placa, const QString& modelo, const QString& cor, bool fechada, qint64 ticket,
                     const QDateTime& entrada) {
  Conexao.Execute(
      "Insert Into Movto (DataMov, NTicket, Operador, Placa, Entrada, Saida, Modalidade, Modelo, Cor, Vaga, "
      "ControleSaida, ModoCobranca) Values (?, ?, 'ADMIN', ?, ?, ?, 'AVULSO', ?, ?, 1, ?, 'AVULSO')",
      {entrada, static_cast<long long>(ticket), placa, entrada, fechada ? entrada.addSecs(3600) : QDateTime(), modelo,
       cor, fechada});
  // SQLite's last_insert_rowid gives the key of the row just inserted on this connection, so the
  // caller gets this stay's own key.
  return Conexao.Valor("Select last_insert_rowid()").toLongLong();
}

void InsereCaixa(Moeda movimento, Moeda fundo) {
  // DataCaixa is a fixed moment, not the clock, so the row is the same in every run.
  Conexao.Execute("Insert Into Caixa (DataCaixa, Operador, Movimento, FundoCaixa) Values (?, 'ADMIN', ?, ?)",
                  {QDateTime(QDate(2026, 12, 14), QTime(8, 0)), movimento, fundo});
}

void DefineEmpresa(const QString& coluna, const QVariant& valor) {
  // The Param is built empty and then given the variant, so the QVariant is bound as it stands
  // rather than through a typed constructor.
  Param p(nullptr);
  p.v = valor;
  // The column name comes from the test itself, never from typed input.
  Conexao.Execute(QStringLiteral("Update Empresa Set \"%1\" = ?").arg(coluna), {p});
}

// Each call is one Update, so this runs five of them: name, address, phone, CNPJ and the message
// passed in.
void DefineEmpresaRecibo(const QVariant& mensagem) {
  DefineEmpresa(QStringLiteral("Nome"), QStringLiteral("ESTACIONAMENTO SÃO JOSÉ"));
  DefineEmpresa(QStringLiteral("Endereco"), QStringLiteral("RUA DAS AÇUCENAS, 120"));
  DefineEmpresa(QStringLiteral("Fone"), QStringLiteral("3333-4444"));
  DefineEmpresa(QStringLiteral("CNPJ"), QStringLiteral("12.345.678/0001-90"));
  DefineEmpresa(QStringLiteral("Mensagem"), mensagem);
}

QString InstalaImpressora() {
  const QString caminho = Config::DispositivoImpressora();
  QFile f(caminho);
  // Truncate empties a file left by an earlier test, so Impresso sees only what this test printed.
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.close();
  return caminho;
}

QByteArray Impresso() {
  QFile f(Config::DispositivoImpressora());
  // A file that cannot be opened, such as one InstalaImpressora never created, yields an empty
  // array rather than an error.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}
}  // namespace Dados

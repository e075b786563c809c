#pragma once
// Rows and file helpers shared by the tests of leaving, backup, compaction,
// restore and the manual copy.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

#include "ArquivoSeguro.h"
#include "Banco.h"
#include "Config.h"
#include "Esquema.h"
#include "Moeda.h"

namespace DadosSaida {
inline QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Grava(const QString& caminho, const QByteArray& dados) {
  QFile f(caminho);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(dados);
}

// n stays in the yard, each with a distinct plate and a long model text.
inline void InsereMovto(ConexaoBD& c, int n, int primeiro = 0) {
  Transacao t(c);
  for (int i = 0; i < n; ++i)
    c.Execute("Insert Into Movto (Placa, Entrada, Modelo, NTicket) Values (?, ?, ?, ?)",
              {QStringLiteral("P%1").arg(primeiro + i, 6, 10, QLatin1Char('0')), QDateTime(QDate(2026, 12, 1), QTime(8, 0)),
               QStringLiteral("MODELO QUALQUER %1").arg(i), primeiro + i});
  t.Confirma();
}

// A database of the program at caminho (anything there is replaced) keyed
// with a password other than the program's: it does not open.
inline void CriaBancoDeOutraSenha(const QString& caminho) {
  ArquivoSeguro::RemoveComCompanheiros(caminho);
  ConexaoBD c;
  c.Cria(caminho, "999999");
  Esquema::Cria(c);
}

// Number of rows of a table in the database file at caminho, opened with the
// program's password in a connection of its own; -1 when it does not open.
inline qint64 ContaNoArquivo(const QString& caminho, const QString& tabela) {
  try {
    ConexaoBD c;
    c.Abre(caminho, Config::SenhaBanco());
    return c.Valor("Select Count(*) From " + tabela).toLongLong();
  } catch (const ErroBanco&) {
    return -1;
  }
}
}  // namespace DadosSaida

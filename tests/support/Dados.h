#pragma once
// Rows that tests put into the test database, with bound values.
#include <QDateTime>
#include <QString>
#include <initializer_list>

#include "Moeda.h"

namespace Dados {
// A vehicle model with its class flags.
void InsereModelo(const QString& nome, bool pesados = false, bool leves = true, bool medios = false,
                  bool moto = false);
void InsereCor(int codigo, const QString& nome);
// A monthly customer; an invalid due date leaves it empty.
void InsereMensalista(const QString& nome, const QString& placa, const QString& placa2, const QString& marca,
                      const QDateTime& vencimento = {}, const QString& status = QStringLiteral("ATIVO"));
// Rows of Vagas numbered 1, 2, ... with the given occupied flags.
void InsereVagas(std::initializer_list<bool> ocupadas);
void DefineContador(qint64 ultimoTicket, qint64 veiculosPatio);
// A stay (open unless fechada), as an entry would have written it.
qint64 InsereEstadia(const QString& placa, const QString& modelo, const QString& cor, bool fechada = false,
                     qint64 ticket = 1, const QDateTime& entrada = QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
// The first Caixa row's balance and float.
void InsereCaixa(Moeda movimento, Moeda fundo);
// Sets one column of the settings row.
void DefineEmpresa(const QString& coluna, const QVariant& valor);
// The company block the receipt tests print: name, address, phone, CNPJ and
// the first message.
void DefineEmpresaRecibo(const QVariant& mensagem = QStringLiteral("OBRIGADO PELA PREFERÊNCIA"));
// Creates the file the printer device setting names, so a printer is
// "installed"; returns its path.
QString InstalaImpressora();
// Bytes written to the printer file so far.
QByteArray Impresso();
}  // namespace Dados

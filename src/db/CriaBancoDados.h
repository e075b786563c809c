#pragma once
// Making a new database file: the schema, the one row of the settings, the
// counters and the operator, colour code 1, and the first user of level
// "TOTAL". Used by the database-creation tool, the first run of the program
// and the test fixture.
#include <QString>

namespace CriaBancoDados {
// Creates <pasta>/BD/Estacao.db keyed with the database password of the
// settings. The user's name is stored as the login lets one type it
// (CriptoSenha::ComoNaSenha); *nomeGravado, when given, receives it. Refuses (returns false with a reason) when the file exists, the
// name or password is empty or too long, or the file cannot be written.
bool Cria(const QString& pastaPrograma, const QString& usuario, const QString& senha, QString* erro = nullptr,
          QString* nomeGravado = nullptr);
}  // namespace CriaBancoDados

/*
 * Keeps one working copy per day count and moves the program between them. Usa closes the open
 * connection, repoints the settings and reconnects, and the destructor removes every copy; Executa
 * runs one raw statement and throws its rows away.
 */
#include "CopiasTrabalho.h"

#include "ConectaADO.h"
#include "Config.h"
#include "GeraTrafego.h"
#include "Relogio.h"

CopiasTrabalho::~CopiasTrabalho() {
  ConectaADO::FechaBanco();
  for (const auto& [dias, p] : pastas_) GeraTrafego::RemoveCopia(p);
}

void CopiasTrabalho::Usa(int dias) {
  ConectaADO::FechaBanco();
  auto it = pastas_.find(dias);
  if (it == pastas_.end()) {
    it = pastas_.emplace(dias, GeraTrafego::CopiaDeTrabalho(dias)).first;
  } else {
    // CopiaDeTrabalho already points Config at a new copy; a copy kept from earlier needs it done
    // here.
    Config::DefinePastaPrograma(it->second);
  }
  Config::Recarrega();
  Relogio::Fixa(GeraTrafego::Agora());
  ConectaADO::ConectaBanco();
}

namespace SqliteDireto {
void Executa(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& liga) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (liga) liga(s);
  while (sqlite3_step(s) == SQLITE_ROW) {
  }
  sqlite3_finalize(s);
}
}  // namespace SqliteDireto

#pragma once
// Working copies of the generated databases for the desk benchmarks, and a
// raw SQLite statement runner for the hand-written transactions they are
// measured against.
#include <sqlcipher/sqlite3.h>

#include <QString>
#include <functional>
#include <map>

// One working copy per database size (days of traffic), made on first use
// and removed when the object goes (each benchmark file keeps its own, so
// the writes of one file never reach another's figures).
class CopiasTrabalho {
 public:
  CopiasTrabalho() = default;
  CopiasTrabalho(const CopiasTrabalho&) = delete;
  CopiasTrabalho& operator=(const CopiasTrabalho&) = delete;
  ~CopiasTrabalho();

  // Points the program at the copy of that many days, reloads the settings,
  // fixes the clock at the generator's "now" and connects.
  void Usa(int dias);

 private:
  std::map<int, QString> pastas_;
};

namespace SqliteDireto {
// Prepares sql on db, lets liga bind its values, steps it to the end.
void Executa(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& liga);
}  // namespace SqliteDireto

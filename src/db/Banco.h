#pragma once
// The database layer: one connection over the encrypted database file and the
// cursors that windows open on it.
//
// A cursor holds the rows of its query as they were when it was opened, with a
// current row. Changes made through the cursor (add, update, delete) are
// written to the file at once and show in that cursor; changes made through
// another cursor or by a statement on the connection show only after the
// cursor is opened again.
//
// Rows are read only when first asked for. Before anything writes to a table,
// the cursors over that table that have not read all their rows yet read them,
// so what each cursor sees does not change.
//
// A cursor over a whole table ("Select <columns> From T", or ordered by the
// numbered key) works otherwise, so that its cost never grows with the table:
// it keeps no reading statement, finds its rows by row id when asked (through
// the indexes for Find and Filter) among those the table held when it was
// opened and those added through it, and keeps the rows it has read. A row it
// has not read yet shows the values it has when first reached, and a row
// deleted before then does not show (docs/architecture.md).
//
// Values reach SQL only as bound parameters ("?" in the text, values in the
// parameter list); no call here takes a value inside SQL text.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "GravaErros.h"
#include "Moeda.h"

struct sqlite3;
struct sqlite3_stmt;

// A database error, with the number, description and source that the error
// traps write to the error log.
class ErroBanco : public ErroNumerado {
 public:
  ErroBanco(int numero, const QString& descricao, const QString& fonte = QStringLiteral("SQLCipher"))
      : ErroNumerado(numero, descricao, fonte) {}
};

// One bound parameter.
class Param {
 public:
  Param(std::nullptr_t) {}
  Param(bool b) : v(b ? 1LL : 0LL) {}
  Param(int i) : v(static_cast<qlonglong>(i)) {}
  Param(long i) : v(static_cast<qlonglong>(i)) {}
  Param(long long i) : v(static_cast<qlonglong>(i)) {}
  Param(double d) : v(d) {}
  Param(const QString& s) : v(s) {}
  Param(const char* s) : v(QString::fromUtf8(s)) {}
  Param(const Moeda& m) : v(static_cast<qlonglong>(m.Raw())) {}
  Param(const QDateTime& d);
  Param(const QDate& d);
  QVariant v;  // as stored: integer, real, text or null
};
using Params = std::vector<Param>;

// How a column is stored and read back, from its declared type.
enum class TipoCampo { Outro, Inteiro, Logico, Dinheiro, DataHora, Texto };

// A read-only view of one field of the current row.
class Campo {
 public:
  Campo(TipoCampo t, QVariant v, QString nome) : tipo_(t), v_(std::move(v)), nome_(std::move(nome)) {}
  bool Nulo() const { return v_.isNull(); }
  QString Texto() const;          // text as the old program showed it ("" for null)
  qint64 Inteiro() const;         // 0 for null
  int Int() const { return static_cast<int>(Inteiro()); }
  bool Logico() const;            // false for null
  Moeda Dinheiro() const;         // 0 for null
  QDateTime DataHora() const;     // invalid for null
  QDate Data() const { return DataHora().date(); }
  const QVariant& Bruto() const { return v_; }
  TipoCampo Tipo() const { return tipo_; }
  const QString& Nome() const { return nome_; }

 private:
  TipoCampo tipo_;
  QVariant v_;
  QString nome_;
};

class Recordset;

class ConexaoBD {
 public:
  ConexaoBD() = default;
  ~ConexaoBD();
  ConexaoBD(const ConexaoBD&) = delete;
  ConexaoBD& operator=(const ConexaoBD&) = delete;

  // Opens the database file with the password. Throws ErroBanco when the file
  // is missing, cannot be opened or the password does not fit it. The key is
  // derived from the password once per run.
  void Abre(const QString& caminho, const QString& senha);
  // Creates a new, empty database file keyed with the password.
  void Cria(const QString& caminho, const QString& senha);
  // Closes the file. Being the last connection on it, the engine folds the
  // write-ahead log into the file and removes the -wal and -shm files.
  void Fecha();
  bool Aberta() const { return db_ != nullptr; }
  // Whether this open connection already serves the file at the path with the
  // password: same path and key, no group of writes open, and the file at the
  // path is still the one opened (not replaced by a restore or a copy).
  bool Serve(const QString& caminho, const QString& senha) const;
  // What closing and opening the same file again means to its users, without
  // closing it: every cursor on the connection is closed, and the tables and
  // indexes are read again when the schema changed meanwhile. The handle, its
  // page cache and its prepared statements stay.
  void Renova();
  const QString& Caminho() const { return caminho_; }

  // Runs a statement that changes rows; returns the number of rows changed.
  int Execute(const QString& sql, const Params& p = {});
  // Runs a statement that returns one value (or null when it returns no row).
  QVariant Valor(const QString& sql, const Params& p = {});

  // Transactions. Prefer the Transacao guard below.
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool EmTransacao() const { return transacoes_ > 0; }
  // Called after the outermost group of writes is committed (not after a
  // rollback, nor after each statement of the group). Every booking writes in
  // one group, so those who show what the tables hold (the yard count on the
  // status bar) hear of each booking once, whichever window made it.
  void DefineAposConfirmar(std::function<void()> gancho) { aposConfirmar_ = std::move(gancho); }

  sqlite3* Handle() const { return db_; }

  // Used by the cursors.
  void Registra(Recordset* r);
  void Desregistra(Recordset* r);
  // Statements held outside the cursors (a list read a batch at a time, the
  // read transaction around it) are let go through their owner's function
  // before the connection closes, or when SoltaLeitores is called; the last
  // registered goes first.
  void RegistraLeitor(const void* dono, std::function<void()> solta);
  void DesregistraLeitor(const void* dono);
  void SoltaLeitores();
  void AntesDeEscrever(const QStringList& tabelas);
  // Tables a query may read: every table named in its text (a cautious
  // guess: a column named like a table counts too).
  QStringList TabelasDe(const QString& sql) const;
  // Whether the file holds an index of this name (read with the tables when
  // the file opens, and again after a statement that changes the schema).
  bool TemIndice(const QString& nome) const { return indices_.contains(nome, Qt::CaseInsensitive); }
  // Prepares a statement; with escritas, also collects the tables it writes
  // (its triggers included), as the database engine itself names them.
  sqlite3_stmt* Prepara(const QString& sql, const Params& p, QStringList* escritas = nullptr);
  // A statement prepared once per connection and kept: returned reset, with
  // no values bound. The caller binds, steps and resets it before any other
  // use (one thread; no use spans another).
  sqlite3_stmt* Guardada(const QString& sql);
  ErroBanco Erro() const;

  // Raw key derived from a password (cached for the run).
  static QByteArray ChaveDerivada(const QString& senha);
  // Tests make many small databases of their own: they may derive keys with
  // the cheapest settings. Never used by the program.
  static void DefineDerivacaoRapida(bool rapida);
  // Tests: every statement prepared on any connection, before it runs.
  static void DefineRastreio(std::function<void(const QString& sql)> gancho);

 private:
  void AbreArquivo(const QString& caminho, const QString& senha, bool criar);
  int LeTabelas();
  void LiberaGuardadas();
  // Runs BEGIN, COMMIT or ROLLBACK from a kept statement: one of them runs at
  // every booking, and compiling it anew each time cost more than running it.
  void Comando(const QString& sql);
  // Execute and Valor keep their statements prepared, with the tables each
  // writes, for as long as the schema stays as read (a few hundred texts at
  // most: values are always bound, never part of the text).
  struct Executavel {
    sqlite3_stmt* s = nullptr;
    QStringList escritas;
  };
  sqlite3_stmt* PreparaExecutavel(const QString& sql, const Params& p, QStringList* escritas);
  bool EsquemaMudou();
  QHash<QString, Executavel> executaveis_;
  sqlite3_stmt* versao_ = nullptr;  // PRAGMA schema_version, prepared once
  mutable QHash<QString, QStringList> tabelasDe_;
  sqlite3* db_ = nullptr;
  QString caminho_;
  QByteArray chave_;
  quint64 dispositivo_ = 0, inode_ = 0;  // the file opened
  int versaoEsquema_ = 0;
  QHash<QString, sqlite3_stmt*> guardadas_;
  QStringList tabelas_;
  QStringList indices_;
  std::vector<Recordset*> cursores_;
  std::vector<std::pair<const void*, std::function<void()>>> leitores_;
  int transacoes_ = 0;
  std::function<void()> aposConfirmar_;
  bool esquemaVistoNoGrupo_ = false;  // the schema looked at since the group began
};

// Runs a group of writes as one: rolled back unless Confirma() is called.
// After a rollback every cursor still shows the rows it was opened on, except
// that the rows added, changed or deleted through a cursor inside the group
// are read again from the file (an added row disappears); such a cursor then
// stands on its first row.
class Transacao {
 public:
  explicit Transacao(ConexaoBD& c) : c_(c) { c_.BeginTrans(); }
  ~Transacao() {
    if (!feita_) {
      try { c_.RollbackTrans(); } catch (...) {}
    }
  }
  void Confirma() { c_.CommitTrans(); feita_ = true; }

 private:
  ConexaoBD& c_;
  bool feita_ = false;
};

class Recordset {
 public:
  Recordset() = default;
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Opens the cursor on a query; "?" marks take the parameters in order.
  void Open(const QString& sql, ConexaoBD& c, const Params& p = {});
  void Close();
  bool Aberto() const { return aberto_; }
  const QString& Sql() const { return sql_; }

  bool Bof();
  bool Eof();
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  int RecordCount();
  int AbsolutePosition();  // 1 for the first row; 0 at BOF/EOF

  // Fields of the current row.
  int ColunaCount() const { return static_cast<int>(colunas_.size()); }
  QString NomeColuna(int i) const { return colunas_.at(i).nome; }
  int IndiceColuna(const QString& nome) const;  // -1 when missing
  Campo Fields(int i);
  Campo Fields(const QString& nome);
  Campo operator[](int i) { return Fields(i); }
  Campo operator[](const QString& n) { return Fields(n); }

  // Changes to the current row (or to the row begun by AddNew), written by
  // Update. Moving away with changes pending writes them first.
  void Define(int i, const QVariant& bruto);
  void Define(const QString& nome, const QVariant& bruto) { Define(Indice(nome), bruto); }
  template <class T>
  void Define(int i, const T& valor) { Define(i, Param(valor).v); }
  template <class T>
  void Define(const QString& nome, const T& valor) { Define(Indice(nome), Param(valor).v); }
  void DefineNulo(int i) { Define(i, QVariant()); }

  void AddNew();
  void Update();
  void CancelUpdate();
  void Delete();
  bool EditandoNovo() const { return novo_; }

  // Find: moves forward from the current row (or from the first row) to the
  // first row whose column equals the value; at EOF when none does.
  bool Find(const QString& coluna, const Param& valor, bool doInicio = true);
  template <class F>
  bool FindIf(F pred, bool doInicio = true) {
    if (doInicio) MoveFirst();
    while (!Eof()) {
      if (pred(*this)) return true;
      MoveNext();
    }
    return false;
  }
  // Filter: only the rows whose column equals the value stay visible, the
  // first of them current. ClearFilter shows all rows again.
  void Filter(const QString& coluna, const Param& valor);
  void ClearFilter();
  bool Filtrado() const { return filtrado_; }

  // Used by the connection.
  bool DependeDe(const QString& tabela) const;
  void LeTudo();
  bool LeuTudo() const { return porChave_ ? todasLidas_ : stmt_ == nullptr; }
  void Desliga();
  void TransacaoConfirmada();
  void TransacaoDesfeita();
  bool AbertoEmTransacao() const { return abertoEmTransacao_ && (stmt_ || (porChave_ && !todasLidas_)); }
  // True for a cursor over a whole table (rows found by row id on demand).
  bool PorChave() const { return porChave_; }
  // Rows the cursor holds in memory (read, added or kept).
  int LinhasGuardadas() const { return static_cast<int>(rows_.size() + lidas_.size()); }

  // A column as the cursor shows it. The list is shared between the
  // cursors opened on the same query (copied only when one changes it).
  struct Coluna {
    QString nome;
    QString origem;  // column of the table it comes from, empty for expressions
    TipoCampo tipo = TipoCampo::Outro;
  };

 private:
  struct Linha {
    qint64 rowid = 0;
    std::vector<QVariant> v;
    bool apagada = false;
  };
  int Indice(const QString& nome) const;
  // The cursor on a query just opened (its statement, or none when its rows
  // are found by row id), before its first row, nothing read by key yet.
  void PoeNoInicio(ConexaoBD& c, const QString& sql, sqlite3_stmt* s, bool comRowid, const QString& tabela,
                   bool porChave);
  // Opens the query from what is known of it from an earlier opening on this
  // connection; false when nothing is, or the statement no longer matches.
  bool AbreDescrita(const QString& sql, ConexaoBD& c, const Params& p);
  bool Garante(int n);  // makes sure rows_[n] exists when there is one
  int Visiveis();       // number of visible rows (reads all)
  bool ExisteVisivel(int i);
  Linha& LinhaAtual();
  void ExigeAberto() const;
  void ExigeAtual();
  void GravaPendentes();
  bool ReleLinha(Linha& l);  // false when the row is no longer in the file
  void Tocada(const Linha& l);

  ConexaoBD* con_ = nullptr;
  QString sql_;
  bool aberto_ = false;
  sqlite3_stmt* stmt_ = nullptr;  // still reading rows when not null
  QList<Coluna> colunas_;
  std::vector<Linha> rows_;
  QString tabela_;  // the table rows can be written to; empty when read-only
  QStringList dependencias_;
  bool comRowid_ = false;
  bool filtrado_ = false;
  std::vector<int> vis_;  // visible rows while filtered
  int pos_ = 0;           // position among the visible rows; -1 BOF
  bool sobreApagada_ = false;
  int apagadas_ = 0;  // rows deleted through this cursor
  bool novo_ = false;
  std::vector<std::pair<int, QVariant>> pendentes_;
  Linha novaLinha_;
  std::vector<qint64> tocadas_;  // rows written through this cursor in the open transaction
  bool abertoEmTransacao_ = false;

  // A cursor over a whole table ("Select <columns> From T", or ordered by
  // its numbered key) keeps no reading statement: it finds its rows by row
  // id when asked, among those the table held when it was opened (row id up
  // to limite_) and those added through it, and keeps every row it has read.
  enum class Lugar { Inicio, Antes, Em, Depois };
  bool porChave_ = false;
  qint64 limite_ = 0;
  QString colunasSql_;
  std::map<qint64, Linha> lidas_;
  Lugar lugar_ = Lugar::Inicio;  // Inicio: on the first row, not looked up yet
  qint64 atual_ = 0;
  std::vector<qint64> visChave_;  // visible rows while filtered
  bool todasLidas_ = false;
  void Resolve();
  void Posiciona(std::optional<qint64> id);
  std::optional<qint64> ChaveProxima(qint64 depoisDe);
  std::optional<qint64> ChaveAnterior(qint64 antesDe);
  std::optional<qint64> ChaveIgual(int coluna, const QVariant& alvo, qint64 desde);
  Linha& LinhaChave(qint64 id);
  int ContaChave(qint64 ate);
  bool ExisteNoArquivo(qint64 id);
  sqlite3_stmt* PreparaLivre(const QString& sql);
};

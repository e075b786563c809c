#include "Banco.h"

#include <sodium.h>
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <sys/stat.h>
#include <limits>

#include "Datas.h"
#include "Privado.h"

// ---------------------------------------------------------------- errors

Param::Param(const QDateTime& d) {
  if (d.isValid()) v = Datas::ParaBanco(d);
}
Param::Param(const QDate& d) {
  if (d.isValid()) v = Datas::ParaBanco(d);
}

// ---------------------------------------------------------------- fields

namespace {
TipoCampo TipoDeclarado(const char* decl) {
  if (!decl) return TipoCampo::Outro;
  const QString t = QString::fromLatin1(decl).toUpper();
  if (t.startsWith("BOOLEAN")) return TipoCampo::Logico;
  if (t.startsWith("CURRENCY")) return TipoCampo::Dinheiro;
  if (t.startsWith("DATETIME")) return TipoCampo::DataHora;
  if (t.startsWith("INTEGER")) return TipoCampo::Inteiro;
  if (t.startsWith("VARCHAR") || t.startsWith("TEXT")) return TipoCampo::Texto;
  return TipoCampo::Outro;
}

QVariant ValorDaColuna(sqlite3_stmt* s, int i) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, i));
    case SQLITE_NULL: return QVariant();
    case SQLITE_BLOB:
      return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i)));
    default:
      return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                        sqlite3_column_bytes(s, i)));
  }
}

void Liga(sqlite3_stmt* s, int idx, const QVariant& v) {
  if (v.isNull()) {
    sqlite3_bind_null(s, idx);
    return;
  }
  switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      sqlite3_bind_int64(s, idx, v.toLongLong());
      break;
    case QMetaType::Double: sqlite3_bind_double(s, idx, v.toDouble()); break;
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      sqlite3_bind_blob(s, idx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
      break;
    }
    case QMetaType::QDateTime: {
      const QByteArray b = Datas::ParaBanco(v.toDateTime()).toUtf8();
      sqlite3_bind_text(s, idx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
      break;
    }
    case QMetaType::QDate: {
      const QByteArray b = Datas::ParaBanco(v.toDate()).toUtf8();
      sqlite3_bind_text(s, idx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
      break;
    }
    default: {
      const QByteArray b = v.toString().toUtf8();
      sqlite3_bind_text(s, idx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
  }
}

// What a value given to Define becomes in a column of that type.
QVariant ParaColuna(TipoCampo t, const QVariant& v) {
  if (v.isNull()) return v;
  switch (t) {
    case TipoCampo::Logico:
      if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return QVariant(static_cast<qlonglong>(s == "TRUE" || s == "VERDADEIRO" || s == "-1" || s == "1" ? 1 : 0));
      }
      return QVariant(static_cast<qlonglong>(v.toLongLong() != 0 ? 1 : 0));
    case TipoCampo::Inteiro:
      if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qlonglong n = v.toString().trimmed().toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
      }
      return QVariant(v.toLongLong());
    case TipoCampo::Dinheiro:
      if (v.typeId() == QMetaType::QString) {
        auto m = Moeda::Converte(v.toString());
        return m ? QVariant(static_cast<qlonglong>(m->Raw())) : QVariant();
      }
      return QVariant(v.toLongLong());
    case TipoCampo::DataHora:
      if (v.typeId() == QMetaType::QDateTime) return Datas::ParaBanco(v.toDateTime());
      if (v.typeId() == QMetaType::QDate) return Datas::ParaBanco(v.toDate());
      return v.toString();
    case TipoCampo::Texto:
      return v.toString();
    default:
      return v;
  }
}
}  // namespace

QString Campo::Texto() const {
  if (v_.isNull()) return {};
  switch (tipo_) {
    case TipoCampo::Logico: return Logico() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
    case TipoCampo::Dinheiro: return Dinheiro().FormatoFixo();
    case TipoCampo::DataHora: {
      const QDateTime d = DataHora();
      return d.isValid() ? Datas::DataGeral(d) : v_.toString();
    }
    default: return v_.toString();
  }
}
qint64 Campo::Inteiro() const {
  if (v_.isNull()) return 0;
  if (v_.typeId() == QMetaType::Double) return static_cast<qint64>(v_.toDouble());
  return v_.toLongLong();
}
bool Campo::Logico() const { return !v_.isNull() && v_.toLongLong() != 0; }
Moeda Campo::Dinheiro() const {
  if (v_.isNull()) return Moeda();
  if (tipo_ == TipoCampo::Dinheiro || v_.typeId() == QMetaType::LongLong) return Moeda::DeRaw(v_.toLongLong());
  if (v_.typeId() == QMetaType::QString) return Moeda::Converte(v_.toString()).value_or(Moeda());
  return Moeda::DeRaw(static_cast<qint64>(v_.toDouble() * 10000.0));
}
QDateTime Campo::DataHora() const {
  if (v_.isNull()) return {};
  return Datas::DoBanco(v_.toString()).value_or(QDateTime());
}

// ---------------------------------------------------------------- connection

namespace {
// What a connection's file holds in its schema (the text of every table and
// index), read when the file is opened and after a statement of this
// connection that changes the schema. Two files, or one file at two moments,
// with the same schema give the same columns to the same query.
// Never destroyed: the global connection closes itself while the program's
// static objects go, after any table built on first use would be gone.
QHash<sqlite3*, QByteArray>& Impressoes() {
  static auto* h = new QHash<sqlite3*, QByteArray>;
  return *h;
}
}  // namespace

ConexaoBD::~ConexaoBD() { Fecha(); }

namespace {
bool g_derivacaoRapida = false;
}
void ConexaoBD::DefineDerivacaoRapida(bool rapida) { g_derivacaoRapida = rapida; }

namespace {
std::function<void(const QString&)> g_rastreio;
// While a cursor opens: its statement is told only once it is known to run.
bool g_rastreioSuspenso = false;
}
void ConexaoBD::DefineRastreio(std::function<void(const QString&)> gancho) { g_rastreio = std::move(gancho); }

QByteArray ConexaoBD::ChaveDerivada(const QString& senha) {
  // Deriving a key is slow on purpose; it is done once per password and run,
  // so that reconnecting costs nothing of it.
  static QHash<QString, QByteArray> cache;
  const QString chaveCache = (g_derivacaoRapida ? QStringLiteral("r:") : QStringLiteral("n:")) + senha;
  auto it = cache.constFind(chaveCache);
  if (it != cache.constEnd()) return *it;
  if (sodium_init() < 0) throw ErroBanco(-1, "Não foi possível iniciar a biblioteca de criptografia");
  static const unsigned char sal[crypto_pwhash_SALTBYTES] = {'C', 'a', 'n', 't', 'i', 'l', 'u', 'z',
                                                             'E', 's', 't', 'a', 'c', 'a', 'o', '1'};
  unsigned char chave[32];
  const QByteArray s = senha.toUtf8();
  if (crypto_pwhash(chave, sizeof chave, s.constData(), static_cast<unsigned long long>(s.size()), sal,
                    g_derivacaoRapida ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                    g_derivacaoRapida ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                    crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw ErroBanco(-1, "Memória insuficiente para derivar a chave do banco de dados");
  const QByteArray hex = "x'" + QByteArray(reinterpret_cast<const char*>(chave), sizeof chave).toHex() + "'";
  sodium_memzero(chave, sizeof chave);
  cache.insert(chaveCache, hex);
  return hex;
}

ErroBanco ConexaoBD::Erro() const {
  if (!db_) return ErroBanco(-1, "Banco de dados fechado");
  return ErroBanco(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)));
}

void ConexaoBD::Abre(const QString& caminho, const QString& senha) { AbreArquivo(caminho, senha, false); }
void ConexaoBD::Cria(const QString& caminho, const QString& senha) { AbreArquivo(caminho, senha, true); }

void ConexaoBD::AbreArquivo(const QString& caminho, const QString& senha, bool criar) {
  Fecha();
  if (!criar && !QFileInfo(caminho).isFile())
    throw ErroBanco(SQLITE_CANTOPEN, QStringLiteral("Arquivo de banco de dados não encontrado: %1").arg(caminho));
  const QByteArray chave = ChaveDerivada(senha);
  // The file and the files beside it are the user's alone: a new one is made
  // so before the engine writes to it, an existing one is tightened (the
  // engine gives its -wal and -shm files the database file's mode).
  if (criar && !QFileInfo::exists(caminho))
    Privado::CriaArquivo(caminho);
  else
    Privado::Banco(caminho);
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | (criar ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, flags, nullptr);
  auto falha = [&](int codigo) {
    ErroBanco e(codigo, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("Falha ao abrir o banco de dados"));
    if (db) sqlite3_close_v2(db);
    throw e;
  };
  if (rc != SQLITE_OK) falha(rc);
  rc = sqlite3_key(db, chave.constData(), static_cast<int>(chave.size()));
  if (rc != SQLITE_OK) falha(rc);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 5000);
  // The journal mode is kept in the file: set once when the file is made.
  if (criar) {
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) falha(rc);
  }
  rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) falha(rc);
  db_ = db;
  caminho_ = caminho;
  chave_ = chave;
  {
    struct stat st {};
    if (::stat(QFile::encodeName(caminho).constData(), &st) == 0) {
      dispositivo_ = static_cast<quint64>(st.st_dev);
      inode_ = static_cast<quint64>(st.st_ino);
    } else {
      dispositivo_ = inode_ = 0;
    }
  }
  // Reading the schema checks the key: a wrong key reads as a damaged file.
  rc = LeTabelas();
  if (rc != SQLITE_OK) {
    db_ = nullptr;
    falha(rc);
  }
  transacoes_ = 0;
}

int ConexaoBD::LeTabelas() {
  tabelas_.clear();
  indices_.clear();
  Impressoes().remove(db_);
  LiberaGuardadas();
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    versaoEsquema_ = rc == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
  }
  sqlite3_finalize(s);
  s = nullptr;
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', 'index')", -1,
                              &s, nullptr);
  QCryptographicHash impressao(QCryptographicHash::Sha1);
  if (rc == SQLITE_OK) {
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      for (int i = 0; i < 3; ++i) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        impressao.addData(QByteArrayView(t ? t : "", t ? sqlite3_column_bytes(s, i) + 1 : 0));
      }
      const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
      if (qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "table") == 0)
        tabelas_ << nome;
      else
        indices_ << nome;
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  if (rc == SQLITE_OK) Impressoes().insert(db_, impressao.result());
  return rc;
}

void ConexaoBD::Fecha() {
  if (!db_) return;
  SoltaLeitores();
  // Cursors still reading from this connection keep nothing of it.
  for (Recordset* r : std::vector<Recordset*>(cursores_)) r->Desliga();
  if (transacoes_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  transacoes_ = 0;
  LiberaGuardadas();
  Impressoes().remove(db_);
  sqlite3_close_v2(db_);
  db_ = nullptr;
  chave_.clear();
  dispositivo_ = inode_ = 0;
}

bool ConexaoBD::Serve(const QString& caminho, const QString& senha) const {
  if (!db_ || transacoes_ > 0 || caminho != caminho_ || inode_ == 0) return false;
  struct stat st {};
  if (::stat(QFile::encodeName(caminho).constData(), &st) != 0) return false;
  if (static_cast<quint64>(st.st_dev) != dispositivo_ || static_cast<quint64>(st.st_ino) != inode_) return false;
  return ChaveDerivada(senha) == chave_;
}

void ConexaoBD::Renova() {
  if (!db_) return;
  for (Recordset* r : std::vector<Recordset*>(cursores_)) r->Desliga();
  // Another connection may have changed the schema (an index made or
  // dropped): the lists of tables and indexes and the schema's print follow.
  sqlite3_stmt* s = Guardada(QStringLiteral("PRAGMA schema_version"));
  const int rc = sqlite3_step(s);
  const int versao = rc == SQLITE_ROW ? sqlite3_column_int(s, 0) : versaoEsquema_;
  sqlite3_reset(s);
  if (rc != SQLITE_ROW) throw Erro();
  if (versao != versaoEsquema_ && LeTabelas() != SQLITE_OK) throw Erro();
}

sqlite3_stmt* ConexaoBD::Guardada(const QString& sql) {
  if (!db_) throw ErroBanco(3704, "A operação não é permitida quando o objeto está fechado.", "ADODB.Connection");
  if (g_rastreio) g_rastreio(sql);
  auto it = guardadas_.constFind(sql);
  if (it != guardadas_.constEnd()) {
    sqlite3_reset(*it);
    sqlite3_clear_bindings(*it);
    return *it;
  }
  sqlite3_stmt* s = nullptr;
  const QByteArray u = sql.toUtf8();
  if (sqlite3_prepare_v2(db_, u.constData(), static_cast<int>(u.size()), &s, nullptr) != SQLITE_OK) throw Erro();
  guardadas_.insert(sql, s);
  return s;
}

namespace {
// What a query's statement reads, worked out when it is first opened: the
// text prepared (with the row id in front when the query allows it), its
// columns and their types, the one table its rows can be written to, and the
// tables it reads. Kept by the query's text beside the statements (and let go
// with them), so that opening the same query again, as every booking does,
// asks the statement only its columns' names (to see that they still match).
struct Descricao {
  QString preparada;
  bool comRowid = false;
  QList<Recordset::Coluna> colunas;
  QList<QByteArray> nomes;  // as the statement names its columns, to check it
  QString tabela;
  QStringList dependencias;
};
// The cursors' reading statements of each open connection: prepared once
// per text and kept between uses, each held by one cursor at a time. A
// cursor hands its statement back (reset) when it has read its rows or
// closes; the kept ones go when the connection's tables are read again or
// it closes.
struct Leituras {
  QMultiHash<QString, sqlite3_stmt*> livres;
  QHash<sqlite3_stmt*, QString> emUso;  // held by a cursor, by text
  QHash<QString, Descricao> descricoes;
};
// Never destroyed, for the same reason as Impressoes().
QHash<sqlite3*, Leituras>& TodasLeituras() {
  static auto* h = new QHash<sqlite3*, Leituras>;
  return *h;
}
Leituras& LeiturasDe(sqlite3* db) { return TodasLeituras()[db]; }
void EsqueceLeituras(sqlite3* db) {
  const auto it = TodasLeituras().find(db);
  if (it == TodasLeituras().end()) return;
  for (sqlite3_stmt* s : std::as_const(it->livres)) sqlite3_finalize(s);
  TodasLeituras().erase(it);
}
void DevolveLeitura(ConexaoBD& c, sqlite3_stmt* s);
sqlite3_stmt* TomaLeitura(ConexaoBD& c, const QString& sql, const Params& p) {
  if (!c.Aberta()) throw ErroBanco(3704, "A operação não é permitida quando o objeto está fechado.", "ADODB.Connection");
  Leituras& l = LeiturasDe(c.Handle());
  auto it = l.livres.find(sql);
  if (it == l.livres.end()) {
    sqlite3_stmt* s = c.Prepara(sql, p);
    if (l.emUso.size() + l.livres.size() < 300) l.emUso.insert(s, sql);
    return s;
  }
  if (g_rastreio && !g_rastreioSuspenso) g_rastreio(sql);
  sqlite3_stmt* s = it.value();
  l.livres.erase(it);
  l.emUso.insert(s, sql);
  sqlite3_clear_bindings(s);
  if (sqlite3_bind_parameter_count(s) != static_cast<int>(p.size())) {
    DevolveLeitura(c, s);
    throw ErroBanco(SQLITE_RANGE, QStringLiteral("Número de parâmetros incorreto na consulta"));
  }
  for (size_t i = 0; i < p.size(); ++i) Liga(s, static_cast<int>(i) + 1, p[i].v);
  return s;
}

void DevolveLeitura(ConexaoBD& c, sqlite3_stmt* s) {
  if (!s) return;
  const auto todas = c.Aberta() ? TodasLeituras().find(c.Handle()) : TodasLeituras().end();
  if (todas == TodasLeituras().end() || !todas->emUso.contains(s)) {
    sqlite3_finalize(s);  // not kept (the kept ones were let go meanwhile)
    return;
  }
  Leituras& l = *todas;
  const auto it = l.emUso.constFind(s);
  sqlite3_reset(s);
  l.livres.insert(*it, s);
  l.emUso.erase(it);
}

}  // namespace

void ConexaoBD::LiberaGuardadas() {
  for (sqlite3_stmt* s : std::as_const(guardadas_)) sqlite3_finalize(s);
  guardadas_.clear();
  for (const Executavel& e : std::as_const(executaveis_)) sqlite3_finalize(e.s);
  executaveis_.clear();
  sqlite3_finalize(versao_);
  versao_ = nullptr;
  tabelasDe_.clear();
  EsqueceLeituras(db_);
}

void ConexaoBD::Registra(Recordset* r) {
  if (std::find(cursores_.begin(), cursores_.end(), r) == cursores_.end()) cursores_.push_back(r);
}
void ConexaoBD::Desregistra(Recordset* r) { cursores_.erase(std::remove(cursores_.begin(), cursores_.end(), r), cursores_.end()); }

void ConexaoBD::RegistraLeitor(const void* dono, std::function<void()> solta) {
  DesregistraLeitor(dono);
  leitores_.emplace_back(dono, std::move(solta));
}
void ConexaoBD::DesregistraLeitor(const void* dono) {
  leitores_.erase(std::remove_if(leitores_.begin(), leitores_.end(), [dono](const auto& l) { return l.first == dono; }),
                  leitores_.end());
}
void ConexaoBD::SoltaLeitores() {
  while (!leitores_.empty()) {
    const auto solta = std::move(leitores_.back().second);
    leitores_.pop_back();
    try {
      solta();
    } catch (...) {
    }
  }
}

QStringList ConexaoBD::TabelasDe(const QString& sql) const {
  // The same texts come back at every booking: the answer is kept until
  // the tables are read again.
  const auto guardada = tabelasDe_.constFind(sql);
  if (guardada != tabelasDe_.constEnd()) return *guardada;
  if (tabelasDe_.size() > 500) tabelasDe_.clear();
  QStringList l;
  static const QRegularExpression palavra(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
  auto it = palavra.globalMatch(sql);
  while (it.hasNext()) {
    const QString p = it.next().captured(0);
    for (const QString& t : tabelas_)
      if (t.compare(p, Qt::CaseInsensitive) == 0 && !l.contains(t)) l << t;
  }
  tabelasDe_.insert(sql, l);
  return l;
}

namespace {
int AnotaEscrita(void* dados, int acao, const char* tabela, const char*, const char*, const char*) {
  if ((acao == SQLITE_INSERT || acao == SQLITE_UPDATE || acao == SQLITE_DELETE) && tabela &&
      qstrncmp(tabela, "sqlite_", 7) != 0) {
    auto* escritas = static_cast<QStringList*>(dados);
    const QString t = QString::fromUtf8(tabela);
    if (!escritas->contains(t, Qt::CaseInsensitive)) *escritas << t;
  }
  return SQLITE_OK;
}
}  // namespace

void ConexaoBD::AntesDeEscrever(const QStringList& tabelas) {
  for (Recordset* r : std::vector<Recordset*>(cursores_))
    for (const QString& t : tabelas)
      if (r->DependeDe(t)) {
        r->LeTudo();
        break;
      }
}

sqlite3_stmt* ConexaoBD::Prepara(const QString& sql, const Params& p, QStringList* escritas) {
  if (!db_) throw ErroBanco(3704, "A operação não é permitida quando o objeto está fechado.", "ADODB.Connection");
  sqlite3_stmt* s = nullptr;
  if (g_rastreio && !g_rastreioSuspenso) g_rastreio(sql);
  const QByteArray u = sql.toUtf8();
  if (escritas) sqlite3_set_authorizer(db_, AnotaEscrita, escritas);
  const int rc = sqlite3_prepare_v2(db_, u.constData(), static_cast<int>(u.size()), &s, nullptr);
  if (escritas) sqlite3_set_authorizer(db_, nullptr, nullptr);
  if (rc != SQLITE_OK) throw Erro();
  if (sqlite3_bind_parameter_count(s) != static_cast<int>(p.size())) {
    sqlite3_finalize(s);
    throw ErroBanco(SQLITE_RANGE, QStringLiteral("Número de parâmetros incorreto na consulta"));
  }
  for (size_t i = 0; i < p.size(); ++i) Liga(s, static_cast<int>(i) + 1, p[i].v);
  return s;
}

namespace {
bool MudaEsquema(const QString& sql) {
  const QString t = sql.trimmed();
  return t.startsWith(QStringLiteral("CREATE"), Qt::CaseInsensitive) ||
         t.startsWith(QStringLiteral("DROP"), Qt::CaseInsensitive) ||
         t.startsWith(QStringLiteral("ALTER"), Qt::CaseInsensitive);
}
}  // namespace

bool ConexaoBD::EsquemaMudou() {
  // A group holds the file's write lock from its beginning (BEGIN IMMEDIATE):
  // no other connection can change the schema before it ends, so one look
  // per group is enough.
  if (transacoes_ > 0 && esquemaVistoNoGrupo_) return false;
  if (!versao_ && sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &versao_, nullptr) != SQLITE_OK) {
    versao_ = nullptr;
    return true;
  }
  const int rc = sqlite3_step(versao_);
  const bool mudou = rc != SQLITE_ROW || sqlite3_column_int(versao_, 0) != versaoEsquema_;
  sqlite3_reset(versao_);
  esquemaVistoNoGrupo_ = transacoes_ > 0 && !mudou;
  return mudou;
}

sqlite3_stmt* ConexaoBD::PreparaExecutavel(const QString& sql, const Params& p, QStringList* escritas) {
  if (!db_) throw ErroBanco(3704, "A operação não é permitida quando o objeto está fechado.", "ADODB.Connection");
  auto it = executaveis_.constFind(sql);
  // Another connection may have changed the schema since: a trigger added
  // or dropped changes the tables a statement writes.
  if (it != executaveis_.constEnd() && EsquemaMudou()) {
    if (LeTabelas() != SQLITE_OK) throw Erro();
    it = executaveis_.constEnd();
  }
  if (it == executaveis_.constEnd()) {
    Executavel e;
    e.s = Prepara(sql, p, &e.escritas);
    if (executaveis_.size() >= 300) {
      for (const Executavel& x : std::as_const(executaveis_)) sqlite3_finalize(x.s);
      executaveis_.clear();
    }
    it = executaveis_.insert(sql, e);
  } else {
    if (g_rastreio && !g_rastreioSuspenso) g_rastreio(sql);
    sqlite3_stmt* s = it->s;
    sqlite3_clear_bindings(s);
    if (sqlite3_bind_parameter_count(s) != static_cast<int>(p.size()))
      throw ErroBanco(SQLITE_RANGE, QStringLiteral("Número de parâmetros incorreto na consulta"));
    for (size_t i = 0; i < p.size(); ++i) Liga(s, static_cast<int>(i) + 1, p[i].v);
  }
  *escritas = it->escritas;
  return it->s;
}

int ConexaoBD::Execute(const QString& sql, const Params& p) {
  QStringList escritas;
  if (MudaEsquema(sql)) {
    // Run once: not kept; the tables and indexes are read again after it.
    sqlite3_stmt* s = Prepara(sql, p, &escritas);
    try {
      AntesDeEscrever(escritas);
    } catch (...) {
      sqlite3_finalize(s);
      throw;
    }
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) throw Erro();
    const int mudadas = sqlite3_changes(db_);
    LeTabelas();
    return mudadas;
  }
  sqlite3_stmt* s = PreparaExecutavel(sql, p, &escritas);
  AntesDeEscrever(escritas);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
  }
  const int mudadas = sqlite3_changes(db_);
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) throw Erro();
  return mudadas;
}

QVariant ConexaoBD::Valor(const QString& sql, const Params& p) {
  QStringList escritas;
  sqlite3_stmt* s = PreparaExecutavel(sql, p, &escritas);
  // A statement that writes: the cursors over its tables read their rows
  // first, as for Execute.
  if (!escritas.isEmpty()) AntesDeEscrever(escritas);
  QVariant v;
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) v = ValorDaColuna(s, 0);
  sqlite3_reset(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw Erro();
  return v;
}

void ConexaoBD::Comando(const QString& sql) {
  sqlite3_stmt* s = Guardada(sql);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_DONE) {
    const ErroBanco e = Erro();
    sqlite3_reset(s);
    throw e;
  }
  sqlite3_reset(s);
}

void ConexaoBD::BeginTrans() {
  if (!db_) throw Erro();
  if (transacoes_ == 0) {
    esquemaVistoNoGrupo_ = false;
    Comando(QStringLiteral("BEGIN IMMEDIATE"));
  }
  ++transacoes_;
}
void ConexaoBD::CommitTrans() {
  if (transacoes_ <= 0) return;
  const bool externo = transacoes_ == 1;
  if (externo) {
    Comando(QStringLiteral("COMMIT"));
    for (Recordset* r : cursores_) r->TransacaoConfirmada();
  }
  --transacoes_;
  // Told once the group is over, so that what it does (reads) sees the rows
  // as committed and holds no write lock.
  if (externo && aposConfirmar_) {
    const std::function<void()> gancho = aposConfirmar_;
    gancho();
  }
}
void ConexaoBD::RollbackTrans() {
  if (transacoes_ <= 0 || !db_) return;
  // A rollback undoes the outermost group as a whole.
  transacoes_ = 0;
  // A cursor opened inside the group and not read to its end would read the
  // rows as they are after the rollback: it reads them now, so what it shows
  // does not change. Cursors opened before the group are not affected (a
  // write to their table made them read everything first).
  for (Recordset* r : std::vector<Recordset*>(cursores_)) {
    try {
      if (r->AbertoEmTransacao()) r->LeTudo();
    } catch (const ErroBanco&) {
    }
  }
  Comando(QStringLiteral("ROLLBACK"));
  for (Recordset* r : std::vector<Recordset*>(cursores_)) r->TransacaoDesfeita();
}

// ---------------------------------------------------------------- cursor
// The statements a cursor writes for itself (reading rows by row id, finding,
// adding, changing and deleting rows) name a table and its columns. Those
// names are never typed text: they are what the database engine reports for
// the cursor's own query (sqlite3_column_table_name / _origin_name), that is
// names of the schema. Identifiers cannot be bound, so they are quoted into
// the text; every value still goes in as a bound parameter.

Recordset::~Recordset() { Close(); }

void Recordset::ExigeAberto() const {
  if (!aberto_) throw ErroBanco(3704, "A operação não é permitida quando o objeto está fechado.", "ADODB.Recordset");
}

namespace {
// The shape of a whole-table cursor: its columns and the list read by row id.
struct Forma {
  QList<Recordset::Coluna> colunas;
  QString tabela, colunasSql;
};
// Keyed by the schema's print and the query's text.
// Never destroyed, for the same reason as Impressoes().
QHash<QByteArray, Forma>& Formas() {
  static auto* h = new QHash<QByteArray, Forma>;
  return *h;
}

// The row id of a table's last row (or below any row id, for an empty table).
qint64 UltimaLinha(ConexaoBD& c, const QString& tabela) {
  sqlite3_stmt* mx = c.Guardada(QStringLiteral("SELECT max(rowid) FROM \"%1\"").arg(tabela));
  const int rc = sqlite3_step(mx);
  const bool temLinha = rc == SQLITE_ROW && sqlite3_column_type(mx, 0) != SQLITE_NULL;
  const qint64 v = temLinha ? sqlite3_column_int64(mx, 0) : std::numeric_limits<qint64>::min();
  sqlite3_reset(mx);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw c.Erro();
  return v;
}
}  // namespace

namespace {
// "Select <columns> From T", or ordered by T's numbered key: a query of a
// whole table in row-id order.
bool TabelaInteira(const QString& sql, const QString& tabela, sqlite3* db) {
  static const QRegularExpression forma(
      QStringLiteral("^\\s*select\\s+.+?\\s+from\\s+[\"\\[`]?(\\w+)[\"\\]`]?"
                     "(?:\\s+order\\s+by\\s+[\"\\[`]?(\\w+)[\"\\]`]?(?:\\s+asc)?)?\\s*;?\\s*$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const auto m = forma.match(sql);
  if (!m.hasMatch() || m.captured(1).compare(tabela, Qt::CaseInsensitive) != 0) return false;
  const QString ordem = m.captured(2);
  if (ordem.isEmpty() || ordem.compare(QStringLiteral("rowid"), Qt::CaseInsensitive) == 0) return true;
  const char* tipo = nullptr;
  int chave = 0;
  if (sqlite3_table_column_metadata(db, nullptr, tabela.toUtf8().constData(), ordem.toUtf8().constData(), &tipo,
                                    nullptr, nullptr, &chave, nullptr) != SQLITE_OK)
    return false;
  return chave && tipo && QString::fromLatin1(tipo).compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0;
}
}  // namespace

void Recordset::PoeNoInicio(ConexaoBD& c, const QString& sql, sqlite3_stmt* s, bool comRowid, const QString& tabela,
                            bool porChave) {
  con_ = &c;
  sql_ = sql;
  stmt_ = s;
  comRowid_ = comRowid;
  tabela_ = tabela;
  porChave_ = porChave;
  dependencias_.clear();
  lidas_.clear();
  visChave_.clear();
  todasLidas_ = false;
  lugar_ = Lugar::Inicio;
}

bool Recordset::AbreDescrita(const QString& sql, ConexaoBD& c, const Params& p) {
  if (!c.Aberta()) return false;
  const auto& descricoes = LeiturasDe(c.Handle()).descricoes;
  const auto it = descricoes.constFind(sql);
  if (it == descricoes.constEnd()) return false;
  const Descricao d = *it;
  g_rastreioSuspenso = true;
  sqlite3_stmt* s = nullptr;
  try {
    s = TomaLeitura(c, d.preparada, p);
  } catch (const ErroBanco&) {
    // Worked out anew: the whole way tells a query that fails from one that
    // can no longer read the row id.
    g_rastreioSuspenso = false;
    LeiturasDe(c.Handle()).descricoes.remove(sql);
    return false;
  } catch (...) {
    g_rastreioSuspenso = false;
    throw;
  }
  g_rastreioSuspenso = false;
  // The engine prepares the statement again when another connection has
  // changed the schema (a column added, a table made again with others):
  // once it has, its columns differ from the kept ones and the query is
  // worked out anew.
  const int primeira = d.comRowid ? 1 : 0;
  bool igual = sqlite3_column_count(s) == d.nomes.size() + primeira;
  for (qsizetype i = 0; igual && i < d.nomes.size(); ++i) {
    const char* nome = sqlite3_column_name(s, static_cast<int>(i) + primeira);
    igual = nome && d.nomes.at(i) == nome;
  }
  if (!igual) {
    DevolveLeitura(c, s);
    LeiturasDe(c.Handle()).descricoes.remove(sql);
    return false;
  }
  colunas_ = d.colunas;
  PoeNoInicio(c, sql, s, d.comRowid, d.tabela, false);
  dependencias_ = d.dependencias;
  if (g_rastreio) g_rastreio(d.preparada);
  return true;
}

void Recordset::Open(const QString& sql, ConexaoBD& c, const Params& p) {
  Close();
  // A whole table opened again on a file of the same schema (every reconnect
  // opens the same twenty): its columns are known, nothing to prepare.
  QByteArray chaveForma;
  if (p.empty() && c.Aberta()) {
    const auto imp = Impressoes().constFind(c.Handle());
    if (imp != Impressoes().constEnd()) chaveForma = *imp + '\0' + sql.toUtf8();
  }
  const auto conhecida = chaveForma.isEmpty() ? Formas().constEnd() : Formas().constFind(chaveForma);
  if (conhecida != Formas().constEnd()) {
    colunas_ = conhecida->colunas;
    PoeNoInicio(c, sql, nullptr, true, conhecida->tabela, true);
    colunasSql_ = conhecida->colunasSql;
    limite_ = UltimaLinha(c, tabela_);
  } else if (!AbreDescrita(sql, c, p)) {
    // A single-table query gets the row id so that its rows can be written back.
    static const QRegularExpression inicio(QStringLiteral("^\\s*select\\s+(?!distinct\\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    sqlite3_stmt* s = nullptr;
    bool comRowid = false;
    auto m = inicio.match(sql);
    QString preparada = sql;
    g_rastreioSuspenso = true;
    try {
      if (m.hasMatch() && c.Aberta()) {
        QString comId = sql;
        comId.insert(m.capturedEnd(), QStringLiteral("rowid AS __rowid__, "));
        try {
          s = TomaLeitura(c, comId, p);
          comRowid = true;
          preparada = comId;
        } catch (const ErroBanco&) {
          s = nullptr;
        }
      }
      if (!s) s = TomaLeitura(c, sql, p);
    } catch (...) {
      g_rastreioSuspenso = false;
      throw;
    }
    g_rastreioSuspenso = false;
    const int primeira = comRowid ? 1 : 0;
    const int n = sqlite3_column_count(s);
    QString tabela;
    bool umaTabela = comRowid;
    if (comRowid) {
      const char* tr = sqlite3_column_table_name(s, 0);
      tabela = tr ? QString::fromUtf8(tr) : QString();
      if (tabela.isEmpty()) umaTabela = false;
    }
    colunas_.clear();
    QList<QByteArray> nomes;
    for (int i = primeira; i < n; ++i) {
      Coluna col;
      const char* nome = sqlite3_column_name(s, i);
      nomes << QByteArray(nome ? nome : "");
      col.nome = QString::fromUtf8(nome);
      const char* orig = sqlite3_column_origin_name(s, i);
      const char* tab = sqlite3_column_table_name(s, i);
      col.origem = orig ? QString::fromUtf8(orig) : QString();
      col.tipo = TipoDeclarado(sqlite3_column_decltype(s, i));
      if (tab && QString::fromUtf8(tab) != tabela) umaTabela = false;
      colunas_.push_back(col);
    }
    PoeNoInicio(c, sql, s, comRowid, umaTabela ? tabela : QString(), false);
    const bool inteira =
        umaTabela && TabelaInteira(sql, tabela, c.Handle()) &&
        std::all_of(colunas_.cbegin(), colunas_.cend(), [](const Coluna& k) { return !k.origem.isEmpty(); });
    if (inteira && p.empty()) {
      // A whole table: no statement stays open; rows are found by row id.
      DevolveLeitura(c, s);
      stmt_ = nullptr;
      porChave_ = true;
      QStringList cols;
      for (const Coluna& k : std::as_const(colunas_)) cols << ('"' + k.origem + '"');
      colunasSql_ = cols.join(QStringLiteral(", "));
      limite_ = UltimaLinha(c, tabela_);
      if (!chaveForma.isEmpty()) {
        Forma f;
        f.colunas = colunas_;
        f.tabela = tabela_;
        f.colunasSql = colunasSql_;
        Formas().insert(chaveForma, f);
      }
    } else {
      // Only a cursor that still reads must know the tables it reads.
      dependencias_ = c.TabelasDe(sql);
      if (g_rastreio) g_rastreio(preparada);
      // A whole table is always opened by row id, so never from here.
      if (!inteira && c.Aberta()) {
        auto& descricoes = LeiturasDe(c.Handle()).descricoes;
        if (descricoes.size() >= 300) descricoes.clear();
        descricoes.insert(sql, Descricao{preparada, comRowid, colunas_, nomes, tabela_, dependencias_});
      }
    }
  }
  rows_.clear();
  vis_.clear();
  apagadas_ = 0;
  filtrado_ = false;
  pos_ = 0;
  sobreApagada_ = false;
  novo_ = false;
  pendentes_.clear();
  tocadas_.clear();
  abertoEmTransacao_ = c.EmTransacao();
  aberto_ = true;
  c.Registra(this);
}

void Recordset::Desliga() {
  if (stmt_) {
    if (con_) DevolveLeitura(*con_, stmt_);
    else sqlite3_finalize(stmt_);
  }
  stmt_ = nullptr;
  porChave_ = false;
  lidas_.clear();
  visChave_.clear();
  todasLidas_ = false;
  lugar_ = Lugar::Inicio;
  aberto_ = false;
  rows_.clear();
  vis_.clear();
  pendentes_.clear();
  tocadas_.clear();
  novo_ = false;
  if (con_) con_->Desregistra(this);
  con_ = nullptr;
}

void Recordset::Close() {
  if (!aberto_ && !stmt_) return;
  Desliga();
}

bool Recordset::DependeDe(const QString& tabela) const {
  return stmt_ && dependencias_.contains(tabela, Qt::CaseInsensitive);
}

bool Recordset::Garante(int n) {
  while (stmt_ && static_cast<int>(rows_.size()) <= n) {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
      Linha l;
      const int total = sqlite3_column_count(stmt_);
      const int primeira = comRowid_ ? 1 : 0;
      if (comRowid_) l.rowid = sqlite3_column_int64(stmt_, 0);
      l.v.reserve(total - primeira);
      for (int i = primeira; i < total; ++i) l.v.push_back(ValorDaColuna(stmt_, i));
      rows_.push_back(std::move(l));
    } else {
      if (con_) DevolveLeitura(*con_, stmt_);
      else sqlite3_finalize(stmt_);
      stmt_ = nullptr;
      if (rc != SQLITE_DONE && con_) throw con_->Erro();
    }
  }
  return n < static_cast<int>(rows_.size());
}

void Recordset::LeTudo() {
  if (!porChave_) {
    Garante(std::numeric_limits<int>::max() - 1);
    return;
  }
  if (todasLidas_ || !aberto_) return;
  sqlite3_stmt* s = con_->Prepara(
      QStringLiteral("SELECT rowid, %1 FROM \"%2\" WHERE rowid <= ? ORDER BY rowid").arg(colunasSql_, tabela_),
      {static_cast<long long>(limite_)});
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const qint64 id = sqlite3_column_int64(s, 0);
    if (lidas_.count(id)) continue;
    Linha l;
    l.rowid = id;
    for (int i = 0; i < static_cast<int>(colunas_.size()); ++i) l.v.push_back(ValorDaColuna(s, i + 1));
    lidas_.emplace(id, std::move(l));
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) throw con_->Erro();
  todasLidas_ = true;
}

int Recordset::Visiveis() {
  if (filtrado_) return static_cast<int>(porChave_ ? visChave_.size() : vis_.size());
  LeTudo();
  return static_cast<int>(rows_.size()) - apagadas_;
}

// Visible rows: while not filtered, every row not deleted, in order.
bool Recordset::ExisteVisivel(int i) {
  if (i < 0) return false;
  if (filtrado_) return i < static_cast<int>(vis_.size());
  if (apagadas_ == 0) return Garante(i);
  // Deleted rows are few; count them among the first i+k read rows.
  int vistos = -1;
  for (int k = 0;; ++k) {
    if (!Garante(k)) return false;
    if (!rows_[k].apagada) ++vistos;
    if (vistos == i) return true;
  }
}

Recordset::Linha& Recordset::LinhaAtual() {
  if (novo_) return novaLinha_;
  if (porChave_) {
    if (filtrado_) return LinhaChave(visChave_[pos_]);
    Resolve();
    return LinhaChave(atual_);
  }
  if (filtrado_) return rows_[vis_[pos_]];
  if (apagadas_ == 0) {
    Garante(pos_);
    return rows_[pos_];
  }
  int vistos = -1;
  for (int k = 0;; ++k) {
    Garante(k);
    if (!rows_[k].apagada) ++vistos;
    if (vistos == pos_) return rows_[k];
  }
}

void Recordset::ExigeAtual() {
  ExigeAberto();
  if (novo_) return;
  if (sobreApagada_)
    throw ErroBanco(-2147217864, "O identificador de linha se refere a uma linha excluída.", "ADODB.Field");
  if (porChave_) {
    Resolve();
    const bool tem = filtrado_ ? pos_ >= 0 && pos_ < static_cast<int>(visChave_.size()) : lugar_ == Lugar::Em;
    if (tem) return;
    throw ErroBanco(3021, "BOF ou EOF é verdadeiro, ou o registro atual foi excluído. A operação requer um registro atual.",
                    "ADODB.Field");
  }
  if (pos_ < 0 || !ExisteVisivel(pos_))
    throw ErroBanco(3021, "BOF ou EOF é verdadeiro, ou o registro atual foi excluído. A operação requer um registro atual.",
                    "ADODB.Field");
}

bool Recordset::Bof() {
  ExigeAberto();
  if (novo_) return false;
  if (porChave_) {
    if (filtrado_) return pos_ < 0 || visChave_.empty();
    Resolve();
    if (lugar_ == Lugar::Antes) return true;
    if (lugar_ == Lugar::Em) return false;
    return !ChaveProxima(std::numeric_limits<qint64>::min());
  }
  return pos_ < 0 || !ExisteVisivel(0);
}
bool Recordset::Eof() {
  ExigeAberto();
  if (novo_ || sobreApagada_) return false;
  if (porChave_) {
    if (filtrado_) return pos_ < 0 ? visChave_.empty() : pos_ >= static_cast<int>(visChave_.size());
    Resolve();
    if (lugar_ == Lugar::Em) return false;
    if (lugar_ == Lugar::Depois) return true;
    return !ChaveProxima(std::numeric_limits<qint64>::min());
  }
  return pos_ < 0 ? !ExisteVisivel(0) : !ExisteVisivel(pos_);
}

void Recordset::MoveFirst() {
  ExigeAberto();
  GravaPendentes();
  pos_ = 0;
  sobreApagada_ = false;
  if (porChave_ && !filtrado_) Posiciona(ChaveProxima(std::numeric_limits<qint64>::min()));
}
void Recordset::MoveLast() {
  ExigeAberto();
  GravaPendentes();
  sobreApagada_ = false;
  if (porChave_ && !filtrado_) {
    Posiciona(ChaveAnterior(std::numeric_limits<qint64>::max()));
    return;
  }
  const int n = Visiveis();
  pos_ = n > 0 ? n - 1 : 0;
}
void Recordset::MoveNext() {
  ExigeAberto();
  GravaPendentes();
  if (sobreApagada_) {
    sobreApagada_ = false;  // the row after the deleted one took its place
    if (porChave_ && !filtrado_) Posiciona(ChaveProxima(atual_));
    return;
  }
  if (Eof()) throw ErroBanco(3021, "BOF ou EOF é verdadeiro, ou o registro atual foi excluído. A operação requer um registro atual.", "ADODB.Recordset");
  if (porChave_ && !filtrado_) {
    Posiciona(ChaveProxima(lugar_ == Lugar::Antes ? std::numeric_limits<qint64>::min() : atual_));
    return;
  }
  ++pos_;
}
void Recordset::MovePrevious() {
  ExigeAberto();
  GravaPendentes();
  sobreApagada_ = false;
  if (porChave_ && !filtrado_) {
    Resolve();
    if (lugar_ == Lugar::Antes)
      throw ErroBanco(3021, "BOF ou EOF é verdadeiro, ou o registro atual foi excluído. A operação requer um registro atual.", "ADODB.Recordset");
    const auto id = ChaveAnterior(lugar_ == Lugar::Depois ? std::numeric_limits<qint64>::max() : atual_);
    if (id)
      Posiciona(id);
    else
      lugar_ = Lugar::Antes;
    return;
  }
  if (pos_ < 0) throw ErroBanco(3021, "BOF ou EOF é verdadeiro, ou o registro atual foi excluído. A operação requer um registro atual.", "ADODB.Recordset");
  --pos_;
}
int Recordset::RecordCount() {
  ExigeAberto();
  if (porChave_ && !filtrado_) return ContaChave(std::numeric_limits<qint64>::max());
  return Visiveis();
}
int Recordset::AbsolutePosition() {
  ExigeAberto();
  if (Bof() || Eof()) return 0;
  // On a row deleted through the cursor: the place of the row that took its place.
  if (porChave_ && !filtrado_) return ContaChave(atual_) + (sobreApagada_ ? 1 : 0);
  return pos_ + 1;
}

int Recordset::IndiceColuna(const QString& nome) const {
  for (qsizetype i = 0; i < colunas_.size(); ++i)
    if (colunas_.at(i).nome.compare(nome, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}
int Recordset::Indice(const QString& nome) const {
  const int i = IndiceColuna(nome);
  if (i < 0)
    throw ErroBanco(3265, QStringLiteral("O item não pode ser encontrado na coleção correspondente ao nome ou ao ordinal solicitado: %1").arg(nome),
                    "ADODB.Fields");
  return i;
}

Campo Recordset::Fields(int i) {
  ExigeAtual();
  if (i < 0 || i >= static_cast<int>(colunas_.size()))
    throw ErroBanco(3265, "O item não pode ser encontrado na coleção correspondente ao nome ou ao ordinal solicitado.", "ADODB.Fields");
  Linha& l = LinhaAtual();
  for (const auto& [c, v] : pendentes_)
    if (c == i) return Campo(colunas_.at(i).tipo, v, colunas_.at(i).nome);
  return Campo(colunas_.at(i).tipo, i < static_cast<int>(l.v.size()) ? l.v[i] : QVariant(), colunas_.at(i).nome);
}
Campo Recordset::Fields(const QString& nome) { return Fields(Indice(nome)); }

void Recordset::Define(int i, const QVariant& bruto) {
  ExigeAtual();
  if (i < 0 || i >= static_cast<int>(colunas_.size()))
    throw ErroBanco(3265, "O item não pode ser encontrado na coleção correspondente ao nome ou ao ordinal solicitado.", "ADODB.Fields");
  if (tabela_.isEmpty() || colunas_.at(i).origem.isEmpty())
    throw ErroBanco(3251, "O recordset não permite alterar este campo.", "ADODB.Recordset");
  const QVariant v = ParaColuna(colunas_.at(i).tipo, bruto);
  for (auto& [c, old] : pendentes_)
    if (c == i) {
      old = v;
      return;
    }
  pendentes_.emplace_back(i, v);
}

void Recordset::AddNew() {
  ExigeAberto();
  if (tabela_.isEmpty()) throw ErroBanco(3251, "O recordset não permite inclusões.", "ADODB.Recordset");
  GravaPendentes();
  novo_ = true;
  novaLinha_ = Linha{};
  novaLinha_.v.assign(colunas_.size(), QVariant());
  pendentes_.clear();
}

void Recordset::CancelUpdate() {
  pendentes_.clear();
  novo_ = false;
}

bool Recordset::ReleLinha(Linha& l) {
  QStringList cols;
  for (const auto& c : std::as_const(colunas_)) cols << (c.origem.isEmpty() ? QStringLiteral("NULL") : ('"' + c.origem + '"'));
  sqlite3_stmt* s = con_->Prepara(QStringLiteral("SELECT %1 FROM \"%2\" WHERE rowid = ?").arg(cols.join(", "), tabela_),
                                  {static_cast<long long>(l.rowid)});
  const bool existe = sqlite3_step(s) == SQLITE_ROW;
  if (existe) {
    l.v.clear();
    for (int i = 0; i < static_cast<int>(colunas_.size()); ++i) l.v.push_back(ValorDaColuna(s, i));
  }
  sqlite3_finalize(s);
  return existe;
}

void Recordset::Tocada(const Linha& l) {
  if (con_ && con_->EmTransacao()) tocadas_.push_back(l.rowid);
}

void Recordset::TransacaoConfirmada() {
  tocadas_.clear();
  abertoEmTransacao_ = false;
}

void Recordset::TransacaoDesfeita() {
  abertoEmTransacao_ = false;
  if (tocadas_.empty() || !aberto_) {
    tocadas_.clear();
    return;
  }
  // Rows added, changed or deleted through this cursor inside the group are
  // read again, so that the cursor shows what the file holds: an added row
  // disappears (its number may be given to the next row added), a changed row
  // gets its old values back, a deleted row comes back.
  std::sort(tocadas_.begin(), tocadas_.end());
  if (porChave_) {
    for (const qint64 id : tocadas_) {
      lidas_.erase(id);
      Linha l;
      l.rowid = id;
      if (ReleLinha(l)) lidas_[id] = std::move(l);
    }
    if (filtrado_) {
      for (const qint64 id : tocadas_)
        if (!lidas_.count(id)) visChave_.erase(std::remove(visChave_.begin(), visChave_.end(), id), visChave_.end());
      for (const qint64 id : tocadas_)
        if (lidas_.count(id) && std::find(visChave_.begin(), visChave_.end(), id) == visChave_.end() && id <= limite_)
          visChave_.insert(std::lower_bound(visChave_.begin(), visChave_.end(), id), id);
    }
    tocadas_.clear();
    pos_ = 0;
    sobreApagada_ = false;
    lugar_ = Lugar::Inicio;
    return;
  }
  for (Linha& l : rows_) {
    if (!std::binary_search(tocadas_.begin(), tocadas_.end(), l.rowid)) continue;
    l.apagada = !ReleLinha(l);
  }
  tocadas_.clear();
  apagadas_ = static_cast<int>(std::count_if(rows_.begin(), rows_.end(), [](const Linha& l) { return l.apagada; }));
  if (filtrado_)
    vis_.erase(std::remove_if(vis_.begin(), vis_.end(), [&](int k) { return rows_[k].apagada; }), vis_.end());
  pos_ = 0;
  sobreApagada_ = false;
}

void Recordset::Update() {
  ExigeAberto();
  if (!novo_ && pendentes_.empty()) return;
  if (!porChave_) LeTudo();  // our own reading statement must not see our own write
  con_->AntesDeEscrever({tabela_});
  if (novo_) {
    QStringList cols, marcas;
    Params ps;
    for (const auto& [c, v] : pendentes_) {
      cols << ('"' + colunas_.at(c).origem + '"');
      marcas << QStringLiteral("?");
      Param p(nullptr);
      p.v = v;
      ps.push_back(p);
    }
    const QString sql = cols.isEmpty()
                            ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(tabela_)
                            : QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(tabela_, cols.join(", "), marcas.join(", "));
    sqlite3_stmt* s = con_->Prepara(sql, ps);
    const int rc = sqlite3_step(s);
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) throw con_->Erro();
    Linha l;
    l.rowid = sqlite3_last_insert_rowid(con_->Handle());
    ReleLinha(l);
    Tocada(l);
    novo_ = false;
    pendentes_.clear();
    if (porChave_) {
      const qint64 id = l.rowid;
      lidas_[id] = std::move(l);
      if (filtrado_) {
        visChave_.push_back(id);
        pos_ = static_cast<int>(visChave_.size()) - 1;
      } else {
        lugar_ = Lugar::Em;
        atual_ = id;
      }
      sobreApagada_ = false;
      return;
    }
    rows_.push_back(std::move(l));
    // the new row becomes the current one
    if (filtrado_) {
      vis_.push_back(static_cast<int>(rows_.size()) - 1);
      pos_ = static_cast<int>(vis_.size()) - 1;
    } else {
      pos_ = Visiveis() - 1;
    }
    sobreApagada_ = false;
    return;
  }
  Linha& l = LinhaAtual();
  QStringList sets;
  Params ps;
  for (const auto& [c, v] : pendentes_) {
    sets << ('"' + colunas_.at(c).origem + "\" = ?");
    Param p(nullptr);
    p.v = v;
    ps.push_back(p);
  }
  ps.push_back(static_cast<long long>(l.rowid));
  sqlite3_stmt* s = con_->Prepara(QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid = ?").arg(tabela_, sets.join(", ")), ps);
  const int rc = sqlite3_step(s);
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) throw con_->Erro();
  // The row is gone from the file (deleted by a statement or another cursor):
  // nothing was written, and the caller must know it.
  if (sqlite3_changes(con_->Handle()) == 0) {
    pendentes_.clear();
    throw ErroBanco(-2147217864,
                    "Não é possível localizar a linha para atualização. Alguns valores podem ter sido alterados "
                    "desde a última leitura.",
                    "ADODB.Recordset");
  }
  pendentes_.clear();
  Tocada(l);
  ReleLinha(l);
}

void Recordset::GravaPendentes() {
  if (novo_ || !pendentes_.empty()) Update();
}

void Recordset::Delete() {
  ExigeAtual();
  if (novo_) {
    CancelUpdate();
    return;
  }
  if (tabela_.isEmpty()) throw ErroBanco(3251, "O recordset não permite exclusões.", "ADODB.Recordset");
  pendentes_.clear();
  if (!porChave_) LeTudo();
  con_->AntesDeEscrever({tabela_});
  Linha& l = LinhaAtual();
  sqlite3_stmt* s = con_->Prepara(QStringLiteral("DELETE FROM \"%1\" WHERE rowid = ?").arg(tabela_), {static_cast<long long>(l.rowid)});
  const int rc = sqlite3_step(s);
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) throw con_->Erro();
  Tocada(l);
  if (porChave_) {
    const qint64 id = l.rowid;
    lidas_.erase(id);
    if (filtrado_) visChave_.erase(visChave_.begin() + pos_);
    else atual_ = id;
    sobreApagada_ = true;
    return;
  }
  l.apagada = true;
  ++apagadas_;
  if (filtrado_) vis_.erase(vis_.begin() + pos_);
  sobreApagada_ = true;
}

namespace {
bool Iguais(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  const bool na = a.typeId() == QMetaType::LongLong || a.typeId() == QMetaType::Double;
  const bool nb = b.typeId() == QMetaType::LongLong || b.typeId() == QMetaType::Double;
  if (na && nb) return a.toDouble() == b.toDouble();
  if (na != nb) return false;
  return a.toString() == b.toString();
}
}  // namespace

bool Recordset::Find(const QString& coluna, const Param& valor, bool doInicio) {
  ExigeAberto();
  const int i = Indice(coluna);
  const QVariant alvo = ParaColuna(colunas_.at(i).tipo, valor.v);
  if (porChave_ && !filtrado_) {
    // Through the table's index on that column, when it has one.
    GravaPendentes();
    qint64 desde = std::numeric_limits<qint64>::min();
    if (!doInicio) {
      Resolve();
      if (sobreApagada_) {
        sobreApagada_ = false;
        if (atual_ == std::numeric_limits<qint64>::max()) {
          lugar_ = Lugar::Depois;
          return false;
        }
        desde = atual_ + 1;
      } else if (lugar_ == Lugar::Depois) {
        return false;
      } else if (lugar_ == Lugar::Em) {
        desde = atual_;
      }
    }
    sobreApagada_ = false;
    const auto id = ChaveIgual(i, alvo, desde);
    Posiciona(id);
    return id.has_value();
  }
  if (doInicio) {
    MoveFirst();
  } else {
    GravaPendentes();
    // On a deleted row the search starts at the row that took its place;
    // before the first row it starts at the first.
    sobreApagada_ = false;
    if (pos_ < 0) pos_ = 0;
  }
  while (!Eof()) {
    if (Iguais(LinhaAtual().v[i], alvo)) return true;
    MoveNext();
  }
  return false;
}

void Recordset::Filter(const QString& coluna, const Param& valor) {
  ExigeAberto();
  GravaPendentes();
  const int i = Indice(coluna);
  const QVariant alvo = ParaColuna(colunas_.at(i).tipo, valor.v);
  if (porChave_) {
    // The matching rows by the index, less the rows read whose values differ,
    // plus the rows read that match; each read and kept.
    std::vector<qint64> ids;
    sqlite3_stmt* s = PreparaLivre(
        QStringLiteral("SELECT rowid FROM \"%1\" WHERE \"%2\" IS ? AND rowid <= ? ORDER BY rowid")
            .arg(tabela_, colunas_.at(i).origem));
    Liga(s, 1, alvo);
    sqlite3_bind_int64(s, 2, limite_);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
      const qint64 id = sqlite3_column_int64(s, 0);
      auto it = lidas_.find(id);
      if (it == lidas_.end() || Iguais(it->second.v[i], alvo)) ids.push_back(id);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) throw con_->Erro();
    for (const auto& [id, l] : lidas_)
      if (Iguais(l.v[i], alvo)) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (const qint64 id : ids) LinhaChave(id);
    visChave_ = std::move(ids);
    filtrado_ = true;
    pos_ = 0;
    sobreApagada_ = false;
    return;
  }
  LeTudo();
  vis_.clear();
  for (int k = 0; k < static_cast<int>(rows_.size()); ++k)
    if (!rows_[k].apagada && Iguais(rows_[k].v[i], alvo)) vis_.push_back(k);
  filtrado_ = true;
  pos_ = 0;
  sobreApagada_ = false;
}

void Recordset::ClearFilter() {
  ExigeAberto();
  GravaPendentes();
  filtrado_ = false;
  vis_.clear();
  visChave_.clear();
  pos_ = 0;
  sobreApagada_ = false;
  lugar_ = Lugar::Inicio;
}

// ---------------------------------------------------------------- whole-table cursors

sqlite3_stmt* Recordset::PreparaLivre(const QString& sql) {
  // Values are bound by the caller.
  sqlite3_stmt* s = nullptr;
  if (g_rastreio) g_rastreio(sql);
  const QByteArray u = sql.toUtf8();
  if (sqlite3_prepare_v2(con_->Handle(), u.constData(), static_cast<int>(u.size()), &s, nullptr) != SQLITE_OK)
    throw con_->Erro();
  return s;
}

void Recordset::Resolve() {
  if (lugar_ == Lugar::Inicio) Posiciona(ChaveProxima(std::numeric_limits<qint64>::min()));
}

void Recordset::Posiciona(std::optional<qint64> id) {
  if (!id) {
    lugar_ = Lugar::Depois;
    return;
  }
  LinhaChave(*id);
  atual_ = *id;
  lugar_ = Lugar::Em;
}

std::optional<qint64> Recordset::ChaveProxima(qint64 depoisDe) {
  std::optional<qint64> r;
  if (depoisDe < limite_) {
    sqlite3_stmt* s = con_->Guardada(
        QStringLiteral("SELECT rowid FROM \"%1\" WHERE rowid > ? AND rowid <= ? ORDER BY rowid LIMIT 1").arg(tabela_));
    sqlite3_bind_int64(s, 1, depoisDe);
    sqlite3_bind_int64(s, 2, limite_);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) r = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw con_->Erro();
  }
  auto it = lidas_.upper_bound(depoisDe);
  if (it != lidas_.end() && (!r || it->first < *r)) r = it->first;
  return r;
}

std::optional<qint64> Recordset::ChaveAnterior(qint64 antesDe) {
  std::optional<qint64> r;
  sqlite3_stmt* s = con_->Guardada(
      QStringLiteral("SELECT rowid FROM \"%1\" WHERE rowid < ? AND rowid <= ? ORDER BY rowid DESC LIMIT 1").arg(tabela_));
  sqlite3_bind_int64(s, 1, antesDe);
  sqlite3_bind_int64(s, 2, limite_);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) r = sqlite3_column_int64(s, 0);
  sqlite3_reset(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw con_->Erro();
  auto it = lidas_.lower_bound(antesDe);
  if (it != lidas_.begin()) {
    --it;
    if (!r || it->first > *r) r = it->first;
  }
  return r;
}

std::optional<qint64> Recordset::ChaveIgual(int coluna, const QVariant& alvo, qint64 desde) {
  std::optional<qint64> r;
  qint64 de = desde;
  const QString sql = QStringLiteral("SELECT min(rowid) FROM \"%1\" WHERE \"%2\" IS ? AND rowid >= ? AND rowid <= ?")
                          .arg(tabela_, colunas_.at(coluna).origem);
  while (de <= limite_) {
    sqlite3_stmt* s = PreparaLivre(sql);
    Liga(s, 1, alvo);
    sqlite3_bind_int64(s, 2, de);
    sqlite3_bind_int64(s, 3, limite_);
    const int rc = sqlite3_step(s);
    std::optional<qint64> achada;
    if (rc == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) achada = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw con_->Erro();
    if (!achada) break;
    // A row this cursor read keeps the values it read.
    auto it = lidas_.find(*achada);
    if (it == lidas_.end() || Iguais(it->second.v[coluna], alvo)) {
      r = achada;
      break;
    }
    if (*achada == std::numeric_limits<qint64>::max()) break;
    de = *achada + 1;
  }
  for (auto it = lidas_.lower_bound(desde); it != lidas_.end() && (!r || it->first < *r); ++it)
    if (Iguais(it->second.v[coluna], alvo)) {
      r = it->first;
      break;
    }
  return r;
}

Recordset::Linha& Recordset::LinhaChave(qint64 id) {
  auto it = lidas_.find(id);
  if (it != lidas_.end()) return it->second;
  sqlite3_stmt* s =
      con_->Guardada(QStringLiteral("SELECT %1 FROM \"%2\" WHERE rowid = ?").arg(colunasSql_, tabela_));
  sqlite3_bind_int64(s, 1, id);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) {
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) throw con_->Erro();
    throw ErroBanco(3021, "BOF ou EOF é verdadeiro, ou o registro atual foi excluído. A operação requer um registro atual.",
                    "ADODB.Recordset");
  }
  Linha l;
  l.rowid = id;
  l.v.reserve(colunas_.size());
  for (int i = 0; i < static_cast<int>(colunas_.size()); ++i) l.v.push_back(ValorDaColuna(s, i));
  sqlite3_reset(s);
  return lidas_.emplace(id, std::move(l)).first->second;
}

bool Recordset::ExisteNoArquivo(qint64 id) {
  sqlite3_stmt* s =
      con_->Prepara(QStringLiteral("SELECT 1 FROM \"%1\" WHERE rowid = ?").arg(tabela_), {static_cast<long long>(id)});
  const bool existe = sqlite3_step(s) == SQLITE_ROW;
  sqlite3_finalize(s);
  return existe;
}

// Visible rows up to a row id: those of the file up to the limit, and the
// rows read that are no longer in the file or were added through the cursor.
int Recordset::ContaChave(qint64 ate) {
  if (todasLidas_) {
    int n = 0;
    for (auto it = lidas_.begin(); it != lidas_.end() && it->first <= ate; ++it) ++n;
    return n;
  }
  qint64 n = 0;
  sqlite3_stmt* s = con_->Prepara(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE rowid <= ?").arg(tabela_),
                                  {static_cast<long long>(std::min(ate, limite_))});
  if (sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  for (auto it = lidas_.begin(); it != lidas_.end() && it->first <= ate; ++it)
    if (it->first > limite_ || !ExisteNoArquivo(it->first)) ++n;
  return static_cast<int>(n);
}

/*
 * Keeps the program folder, and the settings read from the INI file in it, in file-local globals.
 * The first getter or setter call runs Le, which reads every key into g_val, writes back any
 * missing key with its default and restricts the file to its owner. Later calls use these cached
 * values until Recarrega resets them. Setters write the file through Grava before changing the
 * cache, so a failed write leaves the old value. InstanciaUnica holds a lock file in the same
 * folder.
 */
#include "Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSettings>

#include "Datas.h"

namespace {
QString g_pasta;

// A fresh Valores is both the default table in Le and the reset in Recarrega; lidos is false, so
// the next read loads the file again.
struct Valores {
  QString senha = "480257";
  QString dispositivo = "/dev/usb/lp0";
  QString codigoPagina = "CP850";
  QString pastaArquivos = QDir::home().filePath("ArqCantiluz");
  QString formatoData = "dd/MM/yyyy";
  bool lidos = false;
};
Valores g_val;

bool Grava(const QString& chave, const QString& valor) {
  QSettings s(Config::CaminhoIni(), QSettings::IniFormat);
  s.setValue(chave, valor);
  s.sync();
  if (s.status() != QSettings::NoError) return false;
  // Set after every successful write, so the file is owner-only even when this write created it.
  QFile::setPermissions(Config::CaminhoIni(), QFile::ReadOwner | QFile::WriteOwner);
  return true;
}

void Le() {
  if (g_val.lidos) return;
  Valores padrao;
  const QString ini = Config::CaminhoIni();
  const bool existia = QFile::exists(ini);
  QSettings s(ini, QSettings::IniFormat);
  auto le = [&](const char* chave, QString& destino, const QString& def) {
    destino = s.value(chave, def).toString();
    // A missing key is written with its default, so the first run leaves a complete file.
    if (!s.contains(chave)) s.setValue(chave, def);
  };
  le("Banco/Senha", g_val.senha, padrao.senha);
  le("Impressora/Dispositivo", g_val.dispositivo, padrao.dispositivo);
  le("Impressora/CodigoPagina", g_val.codigoPagina, padrao.codigoPagina);
  le("Pastas/Arquivos", g_val.pastaArquivos, padrao.pastaArquivos);
  le("Regional/DataCurta", g_val.formatoData, padrao.formatoData);
  s.sync();
  // A file made here is restricted even if sync reported an error; an existing file only when sync
  // succeeded.
  if (!existia || s.status() == QSettings::NoError)
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
  g_val.lidos = true;
  // A format the file holds but Datas rejects stays in g_val and is not passed to Datas.
  if (Datas::FormatoCurtoValido(g_val.formatoData)) Datas::DefinirFormatoCurto(g_val.formatoData);
}
}  // namespace

namespace Config {
QString PastaPrograma() {
  // Taken from the executable's folder only once a QCoreApplication exists; before that the empty
  // text is returned and nothing is cached.
  if (g_pasta.isEmpty() && QCoreApplication::instance()) g_pasta = QCoreApplication::applicationDirPath();
  return g_pasta;
}
void DefinePastaPrograma(const QString& pasta) {
  g_pasta = pasta;
  // Every path and setting depends on the folder, so the cache is dropped and read from the new
  // folder's INI on next use.
  Recarrega();
}
QString CaminhoBanco() { return QDir(PastaPrograma()).filePath("BD/Estacao.db"); }
QString CaminhoLogErros() { return QDir(PastaPrograma()).filePath("Erros.log"); }
QString CaminhoIni() { return QDir(PastaPrograma()).filePath("Cantiluz.ini"); }

QString SenhaBanco() { Le(); return g_val.senha; }
QString DispositivoImpressora() { Le(); return g_val.dispositivo; }
QString CodigoPaginaImpressora() { Le(); return g_val.codigoPagina; }
QString PastaArquivos() { Le(); return g_val.pastaArquivos; }
QString FormatoDataCurta() { Le(); return g_val.formatoData; }

bool DefineDispositivoImpressora(const QString& v) {
  Le();
  if (!Grava("Impressora/Dispositivo", v)) return false;
  g_val.dispositivo = v;
  return true;
}
bool DefinePastaArquivos(const QString& v) {
  Le();
  if (!Grava("Pastas/Arquivos", v)) return false;
  g_val.pastaArquivos = v;
  return true;
}
bool DefineFormatoDataCurta(const QString& v) {
  Le();
  if (!Grava("Regional/DataCurta", v)) return false;
  g_val.formatoData = v;
  Datas::DefinirFormatoCurto(v);
  return true;
}
bool DefineSenhaBanco(const QString& v) {
  Le();
  if (!Grava("Banco/Senha", v)) return false;
  g_val.senha = v;
  return true;
}

namespace {
const char* const kChaveCobranca = "Saida/Cobranca";
}

bool CobrancaHabilitada() {
  Le();
  // Read straight from the file each time, not from the cache, so an edit to this key counts at
  // the next call.
  QSettings s(CaminhoIni(), QSettings::IniFormat);
  if (!s.contains(kChaveCobranca)) {
    DefineCobrancaHabilitada(true);
    return true;
  }
  const QString v = s.value(kChaveCobranca).toString().trimmed().toUpper();
  return !(v == QLatin1String("FALSE") || v == QLatin1String("0") || v == QLatin1String("NAO") ||
           v == QStringLiteral("NÃO") || v == QLatin1String("N") || v == QLatin1String("NO"));
}

bool DefineCobrancaHabilitada(bool sim) {
  Le();
  return Grava(kChaveCobranca, sim ? QStringLiteral("true") : QStringLiteral("false"));
}

void Recarrega() {
  g_val = Valores{};
  // Le applies a stored format only when it is valid, so the default is restored here.
  Datas::DefinirFormatoCurto("dd/MM/yyyy");
}
}  // namespace Config

struct InstanciaUnica::Impl {
  // The path is fixed when the object is made, from the folder at that moment; Caminho recomputes
  // it at call time.
  QLockFile trava{QDir(Config::PastaPrograma()).filePath("Cantiluz.lock")};
};
InstanciaUnica::InstanciaUnica() : d_(new Impl) {}
InstanciaUnica::~InstanciaUnica() { delete d_; }
bool InstanciaUnica::Obtem() { return Tenta() == Resultado::Obtida; }
InstanciaUnica::Resultado InstanciaUnica::Tenta() {
  d_->trava.setStaleLockTime(0);
  // tryLock(0) does not wait. LockFailedError means another process holds the lock; any other
  // error means the lock file could not be made.
  if (d_->trava.tryLock(0)) return Resultado::Obtida;
  return d_->trava.error() == QLockFile::LockFailedError ? Resultado::OutraCopia : Resultado::SemTrava;
}
QString InstanciaUnica::Caminho() const { return QDir(Config::PastaPrograma()).filePath("Cantiluz.lock"); }

#include "ModArquivoBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

#include "ArquivoSeguro.h"
#include "Banco.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Config.h"
#include "Privado.h"
#include "Datas.h"
#include "Esquema.h"
#include "GravaErros.h"
#include "Relogio.h"

namespace {
void Define(QString* erro, const QString& texto) {
  if (erro) *erro = texto;
}

// Writes a failure that the operator only sees summed up to the error log.
void RegistraFalha(const QString& origem, const QString& motivo) {
  GravaErros::GravaLogErro(-1, motivo, TituloAplicacao(), Datas::DataGeral(Relogio::Agora()), origem,
                           Config::CaminhoLogErros());
}

std::map<QString, qint64> ContaLinhas(ConexaoBD& c) {
  std::map<QString, qint64> n;
  // Table names come from the program's own list, never from input.
  for (const QString& t : Esquema::Tabelas()) n[t] = c.Valor(QStringLiteral("Select Count(*) From ") + t).toLongLong();
  return n;
}

qint64 TamanhoWal(const QString& banco) {
  const QFileInfo wal(banco + QStringLiteral("-wal"));
  return wal.exists() ? wal.size() : 0;
}

// Puts the rows back in as few pages as possible: the file is a private copy,
// so a failure here touches nothing of the live database.
bool CompactaCopia(const QString& copia, QString* erro) {
  try {
    ConexaoBD c;
    c.Abre(copia, Config::SenhaBanco());
    const auto antes = ContaLinhas(c);
    c.Execute(QStringLiteral("VACUUM"));
    const auto depois = ContaLinhas(c);
    c.Fecha();
    if (antes != depois) {
      Define(erro, QStringLiteral("A cópia compactada não tem as mesmas linhas do banco de dados"));
      return false;
    }
  } catch (const ErroBanco& e) {
    Define(erro, QStringLiteral("Erro %1 ao compactar: %2").arg(e.numero).arg(e.descricao));
    return false;
  }
  return true;
}

bool Compacta(const QString& banco, const QString& tmp, QString* erro) {
  ArquivoSeguro::RemoveComCompanheiros(tmp);
  return ModArquivoBanco::ProntoParaCopia(banco, erro) && ArquivoSeguro::CopiaPara(banco, tmp, erro) &&
         CompactaCopia(tmp, erro) && ModArquivoBanco::ProntoParaCopia(tmp, erro) &&
         ModArquivoBanco::ConfereBanco(tmp, erro) && ArquivoSeguro::Substitui(tmp, banco, erro);
}

// After the file was replaced, nothing of the old file's journal may be
// applied to the new one. ProntoParaCopia has made sure the log is empty.
void LimpaJournalVazio(const QString& banco) {
  if (TamanhoWal(banco) == 0) {
    QFile::remove(banco + QStringLiteral("-wal"));
    QFile::remove(banco + QStringLiteral("-shm"));
  }
}
}  // namespace

namespace ModArquivoBanco {
QString CaminhoBackup() { return QDir(Config::PastaArquivos()).filePath(QFileInfo(Config::CaminhoBanco()).fileName()); }

QString CaminhoCompactacao() { return QDir(Config::PastaPrograma()).filePath(QStringLiteral("BDTmp.db")); }

namespace {
// "Estacao_anterior_": what every safety copy's name starts with.
QString PrefixoSeguranca() {
  return QFileInfo(Config::CaminhoBanco()).completeBaseName() + QStringLiteral("_anterior_");
}
}  // namespace

QString NovaCopiaSeguranca() {
  const QFileInfo fi(Config::CaminhoBanco());
  const QString base =
      PrefixoSeguranca() + Relogio::Agora().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
  const QString sufixo = QLatin1Char('.') + fi.suffix();
  QString caminho = fi.dir().filePath(base + sufixo);
  // Two replacements in the same second (or under a clock set back) get a
  // name of their own: a copy kept before is never written over.
  for (int n = 2; QFileInfo::exists(caminho) || QFileInfo::exists(ArquivoSeguro::Temporario(caminho)); ++n)
    caminho = fi.dir().filePath(base + QStringLiteral("_%1").arg(n) + sufixo);
  return caminho;
}

namespace {
// A path as the system resolves it: links followed, "." and ".." gone. A file
// that does not exist yet is named by its folder so resolved and its own
// name, so that a new file is known by where it would be made.
QString Resolvido(const QString& caminho) {
  QFileInfo fi(caminho);
  // A link whose target does not exist yet writes that target.
  for (int n = 0; n < 32 && fi.isSymLink() && !fi.exists(); ++n) fi = QFileInfo(fi.symLinkTarget());
  if (fi.exists()) return fi.canonicalFilePath();
  const QString pasta = QFileInfo(fi.absolutePath()).canonicalFilePath();
  return pasta.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : QDir(pasta).filePath(fi.fileName());
}

// A file and what goes with it: the engine's log and journal files and the
// temporary file a copy to it is written under, with its own.
QStringList Companheiros(const QString& arquivo) {
  QStringList l;
  for (const QString& f : {arquivo, ArquivoSeguro::Temporario(arquivo)})
    for (const char* sufixo : {"", "-wal", "-shm", "-journal"}) l << f + QLatin1String(sufixo);
  return l;
}
}  // namespace

bool ArquivoDoBanco(const QString& caminho) {
  if (caminho.trimmed().isEmpty()) return false;
  const QString alvo = Resolvido(caminho);
  const QFileInfo banco(Config::CaminhoBanco());
  for (const QString& f : {banco.absoluteFilePath(), CaminhoBackup(), CaminhoCompactacao()}) {
    for (const QString& c : Companheiros(f))
      if (Resolvido(c) == alvo) return true;
    // Another name of the same file (a hard link).
    if (ArquivoSeguro::MesmoArquivo(alvo, f)) return true;
  }
  // The safety copies, by their names in the database's folder, taken or not.
  const QFileInfo fa(alvo);
  if (fa.absolutePath() == Resolvido(banco.absolutePath())) {
    const QString padrao = banco.dir().filePath(PrefixoSeguranca() + QStringLiteral("*.") + banco.suffix());
    for (const QString& c : Companheiros(padrao))
      if (QRegularExpression::fromWildcard(QFileInfo(c).fileName()).match(fa.fileName()).hasMatch()) return true;
  }
  for (const QString& copia : CopiasSeguranca())
    if (ArquivoSeguro::MesmoArquivo(alvo, banco.dir().filePath(copia))) return true;
  return false;
}

bool DestinoLivre(const QString& caminho, const QString& titulo) {
  if (!ArquivoDoBanco(caminho)) return true;
  MsgBox(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(caminho) +
             QStringLiteral(" é um arquivo do banco de dados e só o programa o grava. Escolha outro nome ou outra "
                            "pasta.\r\nNada foi alterado."),
         Icone::Exclamacao, titulo);
  return false;
}

QStringList CopiasSeguranca() {
  const QFileInfo fi(Config::CaminhoBanco());
  return fi.dir().entryList({PrefixoSeguranca() + QStringLiteral("*.") + fi.suffix()}, QDir::Files, QDir::Name);
}

bool ProntoParaCopia(const QString& banco, QString* erro) {
  if (!QFileInfo(banco).isFile()) {
    Define(erro, QStringLiteral("Arquivo de banco de dados não encontrado: %1").arg(banco));
    return false;
  }
  if (TamanhoWal(banco) == 0) return true;
  // A log left behind (a connection that did not close cleanly): fold it
  // into the file through a connection of our own.
  try {
    ConexaoBD c;
    c.Abre(banco, Config::SenhaBanco());
    c.Valor(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    c.Fecha();
  } catch (const ErroBanco& e) {
    Define(erro, QStringLiteral("Não foi possível gravar o registro pendente de %1: %2").arg(banco, e.descricao));
    return false;
  }
  if (TamanhoWal(banco) != 0) {
    Define(erro, QStringLiteral("O banco de dados %1 ainda está em uso").arg(banco));
    return false;
  }
  return true;
}

Conferido ConfereArquivo(const QString& arquivo, QString* erro) {
  if (!QFileInfo(arquivo).isFile()) {
    Define(erro, QStringLiteral("Arquivo não encontrado: %1").arg(arquivo));
    return Conferido::NaoAbre;
  }
  try {
    ConexaoBD c;
    c.Abre(arquivo, Config::SenhaBanco());
    const QString resultado = c.Valor(QStringLiteral("PRAGMA quick_check")).toString();
    if (resultado != QLatin1String("ok")) {
      Define(erro, QStringLiteral("O arquivo %1 está danificado: %2").arg(arquivo, resultado));
      return Conferido::NaoAbre;
    }
    const QString diferenca = Esquema::Confere(c);
    if (!diferenca.isEmpty()) {
      Define(erro, QStringLiteral("O arquivo %1 %2").arg(arquivo, diferenca));
      return Conferido::OutrasTabelas;
    }
    c.Fecha();
  } catch (const ErroBanco& e) {
    Define(erro, QStringLiteral("O arquivo %1 não abre com a senha do banco de dados ou está danificado: %2")
                     .arg(arquivo, e.descricao));
    return Conferido::NaoAbre;
  }
  return Conferido::Bom;
}

bool ConfereBanco(const QString& arquivo, QString* erro) { return ConfereArquivo(arquivo, erro) == Conferido::Bom; }

bool FazBackupDiario() {
  const QString banco = Config::CaminhoBanco();
  const QString destino = CaminhoBackup();
  const QString tmp = ArquivoSeguro::Temporario(destino);
  const bool reabre = Conexao.Aberta();
  ConectaADO::FechaBanco();
  QString erro;
  bool ok = Privado::Pasta(Config::PastaArquivos());
  if (!ok) erro = QStringLiteral("Não foi possível criar a pasta %1").arg(Config::PastaArquivos());
  // With the reports-and-backup folder set to the database's folder the
  // backup would be the live file itself: no backup at all.
  if (ok && ArquivoSeguro::MesmoArquivo(destino, banco)) {
    ok = false;
    erro = QStringLiteral("A cópia de segurança %1 seria o próprio banco de dados: a pasta de arquivos é a pasta do "
                          "banco de dados")
               .arg(destino);
  }
  if (ok) {
    ArquivoSeguro::RemoveComCompanheiros(tmp);
    ok = ProntoParaCopia(banco, &erro) && ArquivoSeguro::CopiaPara(banco, tmp, &erro) && ConfereBanco(tmp, &erro) &&
         ArquivoSeguro::Substitui(tmp, destino, &erro);
    if (!ok) ArquivoSeguro::RemoveComCompanheiros(tmp);
  }
  if (reabre) ConectaADO::ConectaBanco();
  if (!ok) {
    RegistraFalha(QStringLiteral("Cópia de segurança diária ao sair do programa"), erro);
    MsgBox(QStringLiteral("Falha na cópia!!!"), Icone::Critico, TituloAplicacao());
  }
  return ok;
}

bool CompactaBanco() {
  const QString banco = Config::CaminhoBanco();
  bool ok = false;
  QString erro;
  try {
    const bool reabre = Conexao.Aberta();
    ConectaADO::FechaBanco();
    const QString tmp = CaminhoCompactacao();
    ok = Compacta(banco, tmp, &erro);
    ArquivoSeguro::RemoveComCompanheiros(tmp);
    if (ok) LimpaJournalVazio(banco);
    if (reabre) ConectaADO::ConectaBanco();
  } catch (const std::exception& e) {
    ok = false;
    erro = QString::fromUtf8(e.what());
  }
  if (ok) {
    MsgBox(QStringLiteral("Compactação do Banco de Dados ") + QDir::toNativeSeparators(banco) +
               QStringLiteral(" executada com sucesso."),
           Icone::Informacao, QStringLiteral("Compactação"));
  } else {
    RegistraFalha(QStringLiteral("Compactação do banco de dados"), erro);
    MsgBox(QStringLiteral("Houve um erro inesperado ao compactar o ") + QDir::toNativeSeparators(banco) +
               QStringLiteral(" ."),
           Icone::Informacao, QStringLiteral("Compactação"));
  }
  return ok;
}

ResultadoSubstituicao SubstituiBanco(const QString& origem, const QString& acao,
                                     const std::function<void(qint64, qint64)>& progresso) {
  ResultadoSubstituicao r;
  const QString banco = Config::CaminhoBanco();
  const QString novo = ArquivoSeguro::Temporario(banco);
  if (!QFileInfo(origem).isFile()) {
    r.estado = Substituicao::SemOrigem;
    return r;
  }
  // The live file cannot be put in place of itself: copied while the program
  // has it open, it would lack what its write-ahead log still holds.
  if (ArquivoSeguro::MesmoArquivo(origem, banco)) {
    r.estado = Substituicao::OrigemEhOBanco;
    return r;
  }

  // The file is copied beside the database and checked there, so what is
  // checked is exactly what is put in place.
  QString erro;
  ArquivoSeguro::RemoveComCompanheiros(novo);
  // The log names the file the operator chose; the reason may name the copy
  // beside the database, which is what was checked.
  const QString arquivo = QDir::toNativeSeparators(origem) + QStringLiteral(": ");
  // Shown block by block, the copy goes in the manual copy's blocks of 1024
  // bytes.
  if (!(progresso ? ArquivoSeguro::CopiaPara(origem, novo, &erro, 1024, progresso)
                  : ArquivoSeguro::CopiaPara(origem, novo, &erro))) {
    RegistraFalha(acao, arquivo + erro);
    r.estado = Substituicao::FalhaLeitura;
    return r;
  }
  const Conferido conferido = ConfereArquivo(novo, &erro);
  if (conferido != Conferido::Bom) {
    ArquivoSeguro::RemoveComCompanheiros(novo);
    RegistraFalha(acao, arquivo + erro);
    r.estado = conferido == Conferido::OutrasTabelas ? Substituicao::OutrasTabelas : Substituicao::OrigemInvalida;
    return r;
  }

  ConectaADO::FechaBanco();
  const QString seguranca = NovaCopiaSeguranca();
  const bool ok = ProntoParaCopia(banco, &erro) && ArquivoSeguro::Copia(banco, seguranca, &erro) &&
                  ArquivoSeguro::Substitui(novo, banco, &erro);
  if (ok) LimpaJournalVazio(banco);
  else ArquivoSeguro::RemoveComCompanheiros(novo);
  ConectaADO::ConectaBanco();
  if (!ok) {
    RegistraFalha(acao, erro);
    r.estado = Substituicao::Falhou;
    return r;
  }
  r.estado = Substituicao::Feita;
  r.seguranca = seguranca;
  return r;
}
}  // namespace ModArquivoBanco

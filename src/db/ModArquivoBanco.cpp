#include "ModArquivoBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

bool ConfereBanco(const QString& arquivo, QString* erro) {
  if (!QFileInfo(arquivo).isFile()) {
    Define(erro, QStringLiteral("Arquivo não encontrado: %1").arg(arquivo));
    return false;
  }
  try {
    ConexaoBD c;
    c.Abre(arquivo, Config::SenhaBanco());
    const QString resultado = c.Valor(QStringLiteral("PRAGMA quick_check")).toString();
    if (resultado != QLatin1String("ok")) {
      Define(erro, QStringLiteral("O arquivo %1 está danificado: %2").arg(arquivo, resultado));
      return false;
    }
    for (const QString& t : Esquema::Tabelas()) {
      const QVariant n =
          c.Valor(QStringLiteral("Select Count(*) From sqlite_master Where type = 'table' And name = ?"), {t});
      if (n.toLongLong() == 0) {
        Define(erro, QStringLiteral("O arquivo %1 não tem a tabela %2").arg(arquivo, t));
        return false;
      }
    }
    c.Fecha();
  } catch (const ErroBanco& e) {
    Define(erro, QStringLiteral("O arquivo %1 não abre com a senha do banco de dados ou está danificado: %2")
                     .arg(arquivo, e.descricao));
    return false;
  }
  return true;
}

bool FazBackupDiario() {
  const QString banco = Config::CaminhoBanco();
  const QString destino = CaminhoBackup();
  const QString tmp = ArquivoSeguro::Temporario(destino);
  const bool reabre = Conexao.Aberta();
  ConectaADO::FechaBanco();
  QString erro;
  bool ok = Privado::Pasta(Config::PastaArquivos());
  if (!ok) erro = QStringLiteral("Não foi possível criar a pasta %1").arg(Config::PastaArquivos());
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

bool NivelTotalAtual() {
  if (!Conexao.Aberta()) ConectaADO::ConectaBanco();
  const QString operador = Conexao.Valor(QStringLiteral("Select Operador From Operador")).toString();
  if (operador.isEmpty()) return false;
  return Conexao
             .Valor(QStringLiteral("Select Count(*) From Acesso Where Usuario = ? And TipoAcesso = ?"),
                    {operador, QStringLiteral("TOTAL")})
             .toLongLong() > 0;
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

  // The file is copied beside the database and checked there, so what is
  // checked is exactly what is put in place.
  QString erro;
  ArquivoSeguro::RemoveComCompanheiros(novo);
  // Shown block by block, the copy goes in the manual copy's blocks of 1024
  // bytes.
  if (!(progresso ? ArquivoSeguro::CopiaPara(origem, novo, &erro, 1024, progresso)
                  : ArquivoSeguro::CopiaPara(origem, novo, &erro))) {
    RegistraFalha(acao, erro);
    r.estado = Substituicao::FalhaLeitura;
    return r;
  }
  if (!ConfereBanco(novo, &erro)) {
    ArquivoSeguro::RemoveComCompanheiros(novo);
    RegistraFalha(acao, erro);
    r.estado = Substituicao::OrigemInvalida;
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

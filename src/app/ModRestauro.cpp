#include "ModRestauro.h"

#include <QDir>
#include <QStringList>

#include "ArquivoSeguro.h"
#include "Caixas.h"
#include "ConectaADO.h"
#include "Config.h"
#include "GravaErros.h"
#include "Janelas.h"
#include "ModAcesso.h"
#include "ModArquivoBanco.h"
#include "ModGloboVar.h"
#include "frmPrincipal.h"
#include "frmSenha.h"
#include "frmSupervisor.h"

namespace ModRestauro {
namespace {
const QString kNada = QStringLiteral("\r\nNada foi alterado.");

// What tells the two commands apart: their texts, the window that asks, the
// question and the progress of the copy. The checks and their order are the
// same for both.
struct Pedido {
  QString origem;
  QString titulo;        // of the refusals and failures (and the error log's origin)
  QString acao;          // "recuperar o backup": completes the refusals' sentences
  QString arquivo;       // "arquivo de backup": how the messages name origem
  QString falha;         // the replacement itself failed
  QString sucesso;       // first line of the message after the replacement
  QString tituloSucesso;
  QString erro;          // the error trap's message
  QString tituloErro;
  Icone iconeErro = Icone::Informacao;
  const QWidget* janela = nullptr;
  std::function<bool()> pergunta;
  std::function<void(qint64, qint64)> progresso;
};

// "Para recuperar o backup, feche antes a janela "A"." or "... as janelas
// "A", "B" e "C".": the windows by their names.
QString MensagemJanelasAbertas(const QString& acao, const QStringList& nomes) {
  QStringList citados;
  for (const QString& n : nomes) citados << QLatin1Char('"') + n + QLatin1Char('"');
  QString lista = citados.last();
  if (citados.size() > 1)
    lista = citados.mid(0, citados.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + lista;
  return QStringLiteral("Para ") + acao + QStringLiteral(", feche antes ") +
         (citados.size() > 1 ? QStringLiteral("as janelas ") : QStringLiteral("a janela ")) + lista +
         QLatin1Char('.');
}

// The file to put in place is the live file itself (the reports-and-backup
// folder set to the database's folder): refused before anything is replaced.
bool ProprioBanco(const Pedido& p) {
  MsgBox(QStringLiteral("O ") + p.arquivo + QLatin1Char(' ') + QDir::toNativeSeparators(p.origem) +
             QStringLiteral(" é o próprio banco de dados em uso.") + kNada,
         Icone::Critico, p.titulo);
  return false;
}

// Steps 1 to 4; true when the file was replaced.
bool Substitui(const Pedido& p) {
  const QString caminho = QDir::toNativeSeparators(p.origem);
  if (!ModAcesso::ConfereTotal(p.acao)) return false;
  const QStringList abertas = Janelas::Abertas(p.janela);
  if (!abertas.isEmpty()) {
    MsgBox(MensagemJanelasAbertas(p.acao, abertas) + kNada, Icone::Exclamacao, p.titulo);
    return false;
  }
  if (ArquivoSeguro::MesmoArquivo(p.origem, Config::CaminhoBanco())) return ProprioBanco(p);
  if (!p.pergunta()) return false;

  const ModArquivoBanco::ResultadoSubstituicao r = ModArquivoBanco::SubstituiBanco(p.origem, p.titulo, p.progresso);
  switch (r.estado) {
    case ModArquivoBanco::Substituicao::OrigemEhOBanco:
      return ProprioBanco(p);
    case ModArquivoBanco::Substituicao::Feita:
      MsgBox(p.sucesso + QStringLiteral("\r\nOs dados anteriores foram guardados em ") +
                 QDir::toNativeSeparators(r.seguranca) +
                 QStringLiteral(" .\r\nEntre com o login e a senha para continuar."),
             Icone::Informacao, p.tituloSucesso);
      return true;
    case ModArquivoBanco::Substituicao::SemOrigem:
      MsgBox(QStringLiteral("Não foi encontrado o ") + p.arquivo + QLatin1Char(' ') + caminho + QStringLiteral(" .") +
                 kNada,
             Icone::Critico, p.titulo);
      return false;
    case ModArquivoBanco::Substituicao::FalhaLeitura:
      MsgBox(QStringLiteral("Não foi possível copiar o ") + p.arquivo + QLatin1Char(' ') + caminho +
                 QStringLiteral(" .") + kNada,
             Icone::Critico, p.titulo);
      return false;
    case ModArquivoBanco::Substituicao::OrigemInvalida:
      MsgBox(QStringLiteral("O ") + p.arquivo + QLatin1Char(' ') + caminho +
                 QStringLiteral(" está danificado ou não abre com a senha do banco de dados.") + kNada,
             Icone::Critico, p.titulo);
      return false;
    case ModArquivoBanco::Substituicao::OutrasTabelas:
      MsgBox(QStringLiteral("O ") + p.arquivo + QLatin1Char(' ') + caminho +
                 QStringLiteral(" abre com a senha do banco de dados, mas as suas tabelas não são as deste programa.") +
                 kNada,
             Icone::Critico, p.titulo);
      return false;
    case ModArquivoBanco::Substituicao::Falhou:
      MsgBox(p.falha + kNada, Icone::Critico, p.titulo);
      return false;
  }
  return false;
}

// The whole step: 1 to 4 under the command's error trap, which only tells
// the operator (nothing is logged), then 5.
bool Executa(const Pedido& p) {
  bool substituido = false;
  try {
    substituido = Substitui(p);
  } catch (const ProgramaEncerrado&) {
    throw;
  } catch (...) {
    MsgBox(p.erro, p.iconeErro, p.tituloErro);
    return false;
  }
  if (substituido) ReiniciaSessao();
  return substituido;
}
}  // namespace

void RecuperarBackup() {
  Pedido p;
  p.origem = ModArquivoBanco::CaminhoBackup();
  p.titulo = QStringLiteral("Recuperar Backup");
  p.acao = QStringLiteral("recuperar o backup");
  p.arquivo = QStringLiteral("arquivo de backup");
  p.falha = QStringLiteral("Não foi possível recuperar o backup.");
  p.sucesso = QStringLiteral("Backup recuperado com sucesso.");
  p.tituloSucesso = p.titulo;
  p.erro = QStringLiteral("Verifique rotina Recuperar Backup");
  p.tituloErro = QStringLiteral("Atenção!");
  p.pergunta = [] {
    return MsgBox(QStringLiteral("Atenção ! Essa ação vai voltar os dados do dia anterior\r\n"
                                 "os dados de hoje serão perdidos, deseja continuar ?"),
                  Icone::Pergunta, QStringLiteral("Atenção !"), Botoes::SimNao, BotaoPadrao::Segundo) ==
           Resposta::Sim;
  };
  Executa(p);
}

bool CopiaSobreBanco(const QString& origem, const QWidget* janela, const std::function<bool()>& pergunta,
                     const std::function<void(qint64, qint64)>& progresso) {
  Pedido p;
  p.origem = origem;
  p.titulo = QStringLiteral("Backup da Base de Dados");
  p.acao = QStringLiteral("copiar um arquivo sobre o banco de dados");
  p.arquivo = QStringLiteral("arquivo");
  p.falha = QStringLiteral("Não foi possível substituir o banco de dados.");
  p.sucesso = QStringLiteral("Arquivo copiado com sucesso.");
  p.tituloSucesso = QStringLiteral("Copia com sucesso");
  p.erro = QStringLiteral("Erro durante a copia...!, Tente novamente...");
  p.tituloErro = TituloAplicacao();
  p.iconeErro = Icone::Nenhum;
  p.janela = janela;
  p.pergunta = pergunta;
  p.progresso = progresso;
  return Executa(p);
}

void ReiniciaSessao() {
  // Nothing the replaced session handed between windows (its operator, a
  // supervisor's authorisation and failed tries, the exit in progress) stays.
  ModGloboVar::Reinicia();
  frmSupervisor::Reinicia();
  try {
    // The caption, the status panels and the start-up housekeeping, from the
    // file now in place; the operator it names is shown until the login.
    if (frmPrincipal* principal = JanelaUnica<frmPrincipal>::Atual()) principal->Form_Load();
    frmSenha* login = JanelaUnica<frmSenha>::Obtem();
    login->Reinicio = true;
    Janelas::MostraModal(login);
  } catch (const ProgramaEncerrado&) {
    throw;
  } catch (...) {
    // The file in place cannot start a session: the program ends as a
    // start-up that cannot connect ends. The main window is never left in
    // use with the replaced session's operator and rights.
    GravaErros::TrataErro(QStringLiteral("Início da sessão sobre o banco de dados recuperado"));
    ConectaADO::FalhaNoInicio();
  }
}
}  // namespace ModRestauro

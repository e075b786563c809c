/*
 * Register window for the Servicos table, built on JanelaCadastro. The constructor lays out a
 * read-only key box, an uppercase name box and a money box, then the edit buttons and the
 * navigation row. Rows reach the boxes through vista_, with the texts from TextosDaLinha.
 * Adicionar and Alterar put the buttons in the edit state. Gravar checks the boxes and writes
 * through GravaLinha. Cancelar ends the edit through EncerraEdicao.
 */
#include "frmServicos.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Caixas.h"
#include "ConectaADO.h"
#include "Moeda.h"

frmServicos::frmServicos()
    : JanelaCadastro({.tabela = "Servicos", .colunaChave = "IdServ", .colunaNome = "Servico",
                      .navegacao = Cadastro::Navegacao::Protegida,
                      .topo = 20, .esquerda = 2500, .altura = 2970, .largura = 7545,
                      .botaoFechar = 6, .escFecha = true, .gravarAoAbrir = true,
                      .perguntaLocalizar = "Digite o nome para pesquisa", .exigeLinha = true,
                      .textosErro = [](int i) {
                        // Error text index 0 gets "servicos" without the cedilla; every other
                        // index gets "serviços".
                        const QString nome = i == 0 ? QStringLiteral("servicos") : QStringLiteral("serviços");
                        return Cadastros::TextosErro(i, nome, nome);
                      }}) {
  setWindowTitle(QStringLiteral("Cadastro de serviços Adicionais"));

  auto* superior = new QFrame(this);
  superior->setFrameShape(QFrame::Box);
  txtIdServ = Cadastros::CriaCampo(superior, QStringLiteral("txtIdServ"), Cadastros::kAzulClaro);
  txtIdServ->setReadOnly(true);
  txtServico = Cadastros::CriaCampo(superior, QStringLiteral("txtServico"), Cadastros::kVerdeClaro, 45,
                                    Qt::AlignLeft | Qt::AlignVCenter);
  Cadastros::Maiusculas(txtServico);
  DefineCampoNome(txtServico);
  txtValor = Cadastros::CriaCampo(superior, QStringLiteral("txtValor"), Cadastros::kVerdeClaro);
  Cadastros::CampoDinheiro(txtValor);
  // Reads NovoRegistro each time it is called, so the entry colours follow the mode at that
  // moment, not the mode when the window was built.
  auto emInclusao = [this]() { return NovoRegistro; };
  Cadastros::CorDeEntrada(txtServico, emInclusao);
  Cadastros::CorDeEntrada(txtValor, emInclusao);
  auto* lsup = new QGridLayout(superior);
  lsup->addWidget(new QLabel(QStringLiteral("IdServ"), superior), 0, 0);
  lsup->addWidget(new QLabel(QStringLiteral("Tipo de Serviço"), superior), 0, 1);
  lsup->addWidget(new QLabel(QStringLiteral("Valor"), superior), 0, 2);
  lsup->addWidget(txtIdServ, 1, 0);
  lsup->addWidget(txtServico, 1, 1);
  lsup->addWidget(txtValor, 1, 2);
  lsup->setColumnStretch(0, 1);
  lsup->setColumnStretch(1, 5);
  lsup->setColumnStretch(2, 2);

  auto* inferior = new QFrame(this);
  inferior->setFrameShape(QFrame::Box);
  auto* linf = new QHBoxLayout(inferior);
  CriaBotoesEdicao(linf, {.adicionar = [this] { Adicionar(); },
                          .alterar = [this] { Alterar(); },
                          .gravar = [this] { Gravar(); },
                          .cancelar = [this] { Cancelar(); },
                          .navegando = [this] { DefineBotoes(Estado::Cancelado); },
                          .limpa = [this] { LimpaCampos(); }});

  QHBoxLayout* navegacao = CriaNavegacao();
  // A stretch on each side keeps the navigation buttons centred.
  navegacao->insertStretch(0);
  navegacao->addStretch();

  auto* l = new QVBoxLayout(this);
  l->addWidget(superior);
  l->addWidget(inferior);
  l->addLayout(navegacao);

  InstalaTeclado();
  // The three columns of Servicos in their boxes.
  vista_.DefineCaixas({txtIdServ, txtServico, txtValor},
                      {QStringLiteral("IdServ"), QStringLiteral("Tipo de Serviço"), QStringLiteral("Valor")});
  Form_Load();
}

QStringList frmServicos::TextosDaLinha(Recordset& rs) {
  // Valor goes through FormatoMoeda, so this text matches what the price box shows for the same
  // row.
  return {rs.Fields("IdServ").Texto(), rs.Fields("Servico").Texto(), rs.Fields("Valor").Dinheiro().FormatoMoeda()};
}

void frmServicos::MostraLinha(Recordset& rs) { vista_.Mostra(TextosDaLinha(rs)); }

void frmServicos::LimpaCampos() {
  txtServico->clear();
  txtValor->clear();
}

// In the edit state only BT[3] (save), BT[5] and BT[6] stay enabled. BT[5] is disabled only after
// a cancel. BT[6], the index given as botaoFechar, is enabled in every state.
void frmServicos::DefineBotoes(Estado e) {
  const bool navega = e != Estado::Edicao;
  BT[0]->setEnabled(navega);
  BT[1]->setEnabled(navega);
  BT[2]->setEnabled(navega);
  BT[3]->setEnabled(e == Estado::Edicao);
  BT[4]->setEnabled(navega);
  BT[5]->setEnabled(e != Estado::Cancelado);
  BT[6]->setEnabled(true);
  BT[7]->setEnabled(navega);
  BT[8]->setEnabled(navega);
}

void frmServicos::Adicionar() {
  // LimpaCampos clears only name and price; the key box is handed to IniciaInclusaoAmarela
  // instead.
  LimpaCampos();
  IniciaInclusaoAmarela(txtIdServ);
  DefineBotoes(Estado::Edicao);
}

void frmServicos::Alterar() {
  // Only while the register stands on a row, and on the row the boxes show,
  // as stored now.
  if (!cad_.NaLinha() || !IniciaEdicao()) return;
  DefineBotoes(Estado::Edicao);
}

void frmServicos::Gravar() {
  // Checks run in this order and stop at the first failure. The duplicate-name check runs only for
  // a new row, so an edit may keep its own name.
  if (!Preenchido(txtServico, QStringLiteral("Campo tipo de serviço é obrigatório"))) return;
  if (!Preenchido(txtValor, QStringLiteral("Campo valor é obrigatório"))) return;
  if (NovoRegistro && NomeRepetido(QStringLiteral("Tipo de servico já foi cadastrado"))) return;
  const QString nome = txtServico->text();
  const std::optional<Moeda> valor = Moeda::Converte(txtValor->text());
  // A price that does not convert, for example "abc", throws error 13 before any write.
  if (!valor) throw ErroBanco(13, QStringLiteral("Tipo incompatível"), TituloAplicacao());
  // Captures nome and valor by reference, so it is valid only during this GravaLinha call.
  auto campos = [&](Cadastros::Escrita& rs) {
    rs.Define("Servico", nome);
    rs.Define("Valor", *valor);
  };
  GravaLinha(campos, [this] { DefineBotoes(Estado::Gravado); });
}

void frmServicos::Cancelar() {
  // Always ends the edit, also when the row shown is gone meanwhile.
  EncerraEdicao();
}

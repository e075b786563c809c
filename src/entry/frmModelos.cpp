#include "frmModelos.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmModelos::frmModelos()
    : JanelaCadastro({.tabela = "Modelos", .colunaChave = "CodModelo", .colunaNome = "Modelos",
                      .topo = 150, .esquerda = 3405, .altura = 3765, .largura = 5955,
                      .perguntaLocalizar = "Digite o modelo para pesquisa",
                      .textosErro = [](int i) {
                        return Cadastros::TextosErro(i, i <= 1 ? "Modelos" : "modelos", "modelos");
                      }}) {
  setWindowTitle(QStringLiteral("Modelos de Veiculos"));

  auto* superior = new QFrame(this);
  superior->setFrameShape(QFrame::Box);
  txtModelo = Cadastros::CriaCampo(superior, QStringLiteral("txtModelo"), Cadastros::kVerdeClaro, 20);
  Cadastros::Maiusculas(txtModelo);
  DefineCampoNome(txtModelo);
  OptMotos = new QRadioButton(QStringLiteral("Moto"), superior);
  OptLeves = new QRadioButton(QStringLiteral("V. Leves"), superior);
  OptMedios = new QRadioButton(QStringLiteral("V. Medios"), superior);
  OptPesados = new QRadioButton(QStringLiteral("V. Pesados"), superior);
  grupo_ = new QButtonGroup(this);
  auto* opcoes = new QHBoxLayout;
  for (QRadioButton* o : {OptMotos, OptLeves, OptMedios, OptPesados}) {
    grupo_->addButton(o);
    opcoes->addWidget(o);
  }
  OptMotos->setChecked(true);
  auto* lsup = new QVBoxLayout(superior);
  lsup->addWidget(txtModelo);
  lsup->addLayout(opcoes);

  auto* inferior = new QFrame(this);
  inferior->setFrameShape(QFrame::Box);
  auto* linf = new QVBoxLayout(inferior);
  auto* comandos = new QHBoxLayout;
  comandos->addWidget(CriaBotao(0, QStringLiteral("&Adicionar"), [this] { Adicionar(); }));
  comandos->addWidget(CriaBotao(2, QStringLiteral("&Localizar"), [this] { Localizar(); }));
  comandos->addWidget(CriaBotao(1, QStringLiteral("&Excluir"), [this] { Excluir(); }));
  comandos->addWidget(CriaBotao(3, QStringLiteral("&Gravar"), [this] { Gravar(); }));
  comandos->addWidget(CriaBotao(4, QStringLiteral("&Fechar")));
  linf->addLayout(comandos);
  linf->addLayout(CriaNavegacao());

  auto* l = new QVBoxLayout(this);
  l->addWidget(superior);
  l->addWidget(inferior);

  InstalaTeclado();
  Form_Load();
}

void frmModelos::MarcaClasse(QRadioButton* opcao) {
  grupo_->setExclusive(false);
  for (QAbstractButton* o : grupo_->buttons()) o->setChecked(o == opcao);
  grupo_->setExclusive(true);
}

void frmModelos::MostraLinha(Recordset& rs) {
  txtModelo->setText(rs.Fields("Modelos").Texto());
  // Each true flag selects its option in this order, so a row with several
  // shows the last of them; a row with none shows no option selected.
  QRadioButton* classe = nullptr;
  if (rs.Fields("Pesados").Logico()) classe = OptPesados;
  if (rs.Fields("Leves").Logico()) classe = OptLeves;
  if (rs.Fields("Medios").Logico()) classe = OptMedios;
  if (rs.Fields("Moto").Logico()) classe = OptMotos;
  MarcaClasse(classe);
}

void frmModelos::Adicionar() {
  // The options are left as they are: the new model starts with the class of
  // the row shown before.
  IniciaInclusao();
  ModoInclusao(true);
}

void frmModelos::Gravar() {
  // The options form one group, so at most one flag is stored true; a model
  // saved with none selected has all four false.
  const bool pesados = OptPesados->isChecked(), leves = OptLeves->isChecked(), medios = OptMedios->isChecked(),
             moto = OptMotos->isChecked();
  const QString nome = txtModelo->text();
  GravaNovo(QStringLiteral("Digite o modelo"), QStringLiteral("Nome do Modelo já existe,tente outro"),
            [&](Recordset& rs) {
              rs.Define("Modelos", nome);
              rs.Define("Pesados", pesados);
              rs.Define("Leves", leves);
              rs.Define("Medios", medios);
              rs.Define("Moto", moto);
            });
}

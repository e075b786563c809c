/*
 * Shows the program's guide in a fixed-size tool window. The text sits in a read-only, wrapped box
 * whose scroll bar is always shown, and every paragraph is centred. The constructor builds the
 * text box and the close key, then calls Form_Load. Form_Load sizes and places the window in
 * twips, fills the box from TextoAjuda and moves the cursor to the start. Esc closes the window
 * through keyPressEvent and also through an event filter on the text box, and the window deletes
 * itself when closed.
 */
#include "frmAjuda.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "Twips.h"

frmAjuda::frmAjuda() {
  // Every close() path below destroys the window rather than hiding it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Ajuda"));
  // A tool window with a title and only the close button: there is no minimise or maximise, which
  // fits the fixed size set in Form_Load.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  txtAjuda = new QTextEdit(this);
  txtAjuda->setObjectName("txtAjuda");
  txtAjuda->setReadOnly(true);
  txtAjuda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtAjuda->setLineWrapMode(QTextEdit::WidgetWidth);
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSize(12);
  f.setBold(true);
  txtAjuda->setFont(f);
  // The colours go through the palette's Base and Text roles, which the box uses to paint its text
  // area: pale green background, navy text.
  QPalette p = txtAjuda->palette();
  p.setColor(QPalette::Base, QColor(192, 255, 192));
  p.setColor(QPalette::Text, QColor(0, 0, 128));
  txtAjuda->setPalette(p);
  // The text box's events reach eventFilter before the box handles them.
  txtAjuda->installEventFilter(this);

  cmdFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  cmdFechar->setObjectName("cmdFechar");
  connect(cmdFechar, &QPushButton::clicked, this, &frmAjuda::cmdFechar_Click);

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(4, 4, 4, 4);
  // Stretch 1 gives the text box all the spare height, while the close key keeps its own size,
  // centred below it.
  l->addWidget(txtAjuda, 1);
  l->addWidget(cmdFechar, 0, Qt::AlignHCenter);

  // Runs last because it needs txtAjuda to exist: it fills and formats the box.
  Form_Load();
}

void frmAjuda::Form_Load() {
  // Sizes and position are given in twips through Twips; setFixedSize also stops the operator from
  // resizing the window.
  setFixedSize(Twips(9180), Twips(6300));
  move(Twips(1300), Twips(50));
  txtAjuda->setPlainText(TextoAjuda());
  // Centring is applied after setPlainText, since setting the text replaces the document's blocks
  // and their formats; selecting the whole document and merging the format centres every paragraph
  // at once.
  QTextCursor c(txtAjuda->document());
  c.select(QTextCursor::Document);
  QTextBlockFormat centro;
  centro.setAlignment(Qt::AlignHCenter);
  c.mergeBlockFormat(centro);
  // Leaves the view at the first heading.
  txtAjuda->moveCursor(QTextCursor::Start);
}

// Esc closes the window even while the text box has the focus.
bool frmAjuda::eventFilter(QObject* o, QEvent* e) {
  // Only Esc pressed in the text box is taken here; returning true keeps the box from receiving
  // it.
  if (o == txtAjuda && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void frmAjuda::keyPressEvent(QKeyEvent* e) {
  // Handles Esc when the focus is on the window itself or on the close key.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmAjuda::cmdFechar_Click() { close(); }

// The guide: each section a heading between lines of "=" signs and its text.
QString frmAjuda::TextoAjuda() {
  // Titles and texts are UTF-8 literals, read with fromUtf8 so the accented letters come out
  // right.
  struct Secao {
    const char* titulo;
    const char* texto;
  };
  static const Secao kSecoes[] = {
      {"CANTILUZ - CONTROLE DE ESTACIONAMENTO",
       "Controle de entrada e saída de veículos e do fluxo de caixa do estacionamento.\n"
       "O ticket de entrada é impresso com a data e a hora da entrada, a placa do veículo "
       "e o nome do operador que está no sistema.\n\n"},
      {"PRIMEIRO ACESSO:",
       "O banco de dados é entregue com um usuário inicial. Entre com ele e cadastre o "
       "operador no menu Ferramentas, Adicionar Usuario, com o nível de acesso TOTAL.\n\n"},
      {"INICIANDO:",
       "Depois de entrar com o usuário e a senha, o operador abre o caixa informando o "
       "valor do fundo de caixa. A partir daí as telas de entrada, de saída e as demais "
       "ficam disponíveis.\n\n"},
      {"ENTRADA DE VEICULOS:",
       "A tela de entrada abre com a tecla F3. Escolha o tipo de cliente: avulso, "
       "mensalista, veículo médio, veículo pesado ou moto. Ao digitar a placa de um "
       "mensalista o sistema o seleciona sozinho, e o tipo do veículo é escolhido pelo "
       "modelo. O mensalista com a mensalidade vencida aparece marcado em vermelho.\n"
       "Digite a placa sem traço e sem espaços. Confirme a entrada e, se quiser, imprima "
       "o ticket pelo botão do ticket.\n\n"},
      {"CANCELANDO TICKET:",
       "O número do ticket cancelado não é usado de novo: fica registrado como cancelado "
       "e aparece na tela do caixa.\n\n"},
      {"SAIDA DE VEICULOS :",
       "A tela de saída abre com a tecla F4. A procura é feita pela placa (o padrão) ou "
       "pelo número do ticket. Para o cliente avulso o sistema calcula o valor a pagar; "
       "na tela de pagamento podem ser dados descontos.\n\n"},
      {"TARIFAS :",
       "Os valores são configurados na tela de configurações. A cobrança pode ser feita "
       "por meia hora ou por hora adicional, conforme a opção escolhida.\n\n"},
      {"INSERINDO LOGOMARCA:",
       "Pela tela de configurações pode ser colocada uma figura de fundo com a marca da "
       "empresa, no formato JPG, com 800 x 500 pixels.\n\n"},
      {"CONTROLE DE MENSALIDADE :",
       "O pagamento das mensalidades é registrado na tela de baixa de mensalidade; o "
       "vencimento passa para o mês seguinte.\n\n"},
      {"CONVÊNIO:",
       "Empresas conveniadas carimbam o ticket do cliente. Na saída por convênio a estadia "
       "é cobrada da empresa; o tempo que passar do combinado é cobrado do motorista ou "
       "dispensado.\n\n"},
      {"SERVIÇOS ADICIONAIS :",
       "A tela de serviços abre com a tecla F7. O pedido de serviços do veículo fica em "
       "aberto até a saída, quando é cobrado com a estadia. Os serviços de mensalistas "
       "podem ser somados à mensalidade.\n\n"},
      {"CONFIGURANDO IMPRESSORA MATRICIAL :",
       "Use uma impressora matricial não fiscal de 40 colunas. O dispositivo da "
       "impressora é informado no arquivo Cantiluz.ini, na pasta do programa "
       "(Impressora/Dispositivo).\n\n"},
      {"IMPORTANTE:",
       "O movimento fica guardado por dois anos; os cadastros ficam guardados sem prazo.\n"
       "Os relatórios mensais gravados na pasta de relatórios devem ser salvos antes do "
       "fim do ano (compactados com a data do dia, sem barras, no nome) e a pasta deve "
       "ser esvaziada em seguida.\n\n"},
  };
  // Example: the first section becomes the rule, a newline, its title, a newline, the rule, a
  // newline and then its text, which already ends in a blank line.
  const QString linha(QStringLiteral("=========================================="));
  QString s;
  for (const Secao& secao : kSecoes)
    s += linha + "\n" + QString::fromUtf8(secao.titulo) + "\n" + linha + "\n" + QString::fromUtf8(secao.texto);
  // A closing rule and one final line follow the last section.
  s += linha + "\n";
  s += QStringLiteral("Em caso de dúvida, procure o responsável pelo sistema no estacionamento.\n");
  return s;
}

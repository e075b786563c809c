#pragma once
// Small pieces shared by the dialogs: the one-line message label,
// sizes given in twips, Enter acting as Tab and the light-green input boxes.
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>
#include <QString>

class QLineEdit;
class QWidget;

// The one-line message label of a window (LblMens). Mostra shows a text at
// once, even when a blocking pause follows, and announces it, so whoever
// watches the window (tests) sees every message in order.
class RotuloMensagem : public QLabel {
  Q_OBJECT
 public:
  explicit RotuloMensagem(const QString& texto = {}, QWidget* pai = nullptr);
  void Mostra(const QString& texto);
  // The room a text needs, kept per text: a desk shows the same few messages
  // over and over (three or four at each exit, each laid out again by the
  // window), and measuring a text costs more than painting it.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void Mostrou(const QString& texto);

 private:
  struct Medida {
    QSize ideal, minima;
  };
  // What else a text's room depends on; any change drops the kept sizes.
  struct Forma {
    QFont fonte;
    const QStyle* estilo = nullptr;
    int alinhamento = 0, margem = 0, recuo = 0, quebra = 0, formato = 0, moldura = 0, politica = 0;
    QMargins margens;
    bool operator==(const Forma&) const = default;
  };
  Forma FormaAtual() const;
  const Medida& Medidas() const;
  mutable Forma forma_;
  mutable QHash<QString, Medida> medidas_;
};

namespace Dialogos {
// Window sizes and positions are kept in twips (15 per pixel).
constexpr int Twips(int t) { return t / 15; }

// Room a window needs for its whole caption in a window manager's title bar:
// the caption in bold plus room for an icon and three buttons.
int LarguraDoTitulo(const QWidget* janela);

// Places a window at top/left with height/width, all in twips, fixed size
// (wider when its caption would not fit whole).
void Posiciona(QWidget* janela, int topo, int esquerda, int altura, int largura);
// Fixed size in twips, centred on the screen.
void Centraliza(QWidget* janela, int altura, int largura);

// Enter in any control of the window moves the focus to the next control in
// tab order, as Tab does.
void EnterComoTab(QWidget* janela);
// Called where Enter moves the focus on as Tab would: the window is marked
// as moved by keyboard, as after a Tab (the control reached then also gets
// the base style's tinted outline; the program's style draws the dotted
// focus mark however the focus came).
void FocoPorTeclado(QWidget* w);

// The light-green colour (192,255,192) of the input boxes and lists.
void PintaVerde(QWidget* caixa);

// Gives the window bold Tahoma of 9.75 points, the font of the customer and
// company windows, and returns it.
QFont FonteTahoma(QWidget* janela);

// A box that must be filled: when it is empty, the message label shows the
// warning, the window waits the pause (milliseconds) and the box takes the
// focus. Returns whether the box holds text.
bool Preenchido(QLineEdit* caixa, RotuloMensagem* mensagem, const QString& aviso, int pausa = 0);

// The row of a window's message label, to be added to the window's layout in
// place of the label. Qt lays out the whole window again at every new text of
// a label (each child's size asked anew), though on a desk of fixed size the
// message row never moves: four or five times at every vehicle. Once shown in
// a window of fixed size, the row keeps the size it was given, so a new
// message lays out the row alone; the label is then held at its size too, so a
// new text asks no layout at all. The label fills its place with the window's
// colour, so a new text repaints the label alone. In a window that can be
// resized the row follows the window as the label would. For a message row
// that spans the window's width: a text longer than the row is cut, as the
// fixed window cut it before.
QWidget* LinhaDaMensagem(QWidget* rotulo);
}  // namespace Dialogos

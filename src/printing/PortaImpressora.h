#pragma once
// The receipt printer: a 40-column text printer reached through a device file
// (a setting, /dev/usb/lp0 by default). Each printout opens the port, writes
// its lines and closes it again; lines are converted to the printer's code
// page (a setting, CP850 by default) and ended with CR LF.
#include <QByteArray>
#include <QString>
#include <QStringList>

class PortaImpressora {
 public:
  PortaImpressora() = default;
  ~PortaImpressora();
  PortaImpressora(const PortaImpressora&) = delete;
  PortaImpressora& operator=(const PortaImpressora&) = delete;

  // Opens the configured device for writing. False (with Erro() telling why)
  // when the device cannot be opened, the code page is unknown, or another
  // printout still holds the port.
  bool Abre();
  // Writes the text and CR LF. False when the port is not open or the write
  // failed; the port stays open until Fecha.
  bool Linha(const QString& texto = {});
  bool Linhas(const QStringList& linhas);
  // n empty lines.
  bool LinhasVazias(int n);
  // Closes the port; false when a write or the close failed. Closing a port
  // that is not open does nothing.
  bool Fecha();
  bool Aberta() const { return fd_ >= 0; }
  const QString& Erro() const { return erro_; }

  // Like Linha, but throws std::runtime_error with Erro() when the write
  // fails: for printouts that run under an error trap.
  void Escreve(const QString& texto = {});
  void Escreve(const QStringList& linhas);

  // True while some printout holds the port.
  static bool Ocupada();

  // How long a write may wait for the printer to take its data (a jammed
  // printer, one out of paper) before the printout fails: a few seconds.
  static constexpr int kPrazoPadrao = 5000;
  static void DefinePrazo(int milissegundos);

  // The text in the code page, characters the code page lacks as '?'. An
  // unknown code page gives false in *ok.
  static QByteArray Converte(const QString& texto, const QString& codigoPagina, bool* ok = nullptr);

 private:
  bool EscreveBytes(const QByteArray& b);
  int fd_ = -1;
  QString codigo_;
  QString erro_;
};

// Line forms of the receipt printer, 40 columns wide.
namespace LinhaImpressa {
constexpr int kColunas = 40;
// Start value of a centred text of the given length: (40 - L) / 2, a half
// going to the even neighbour; 0 for 40 characters or more.
int Inicio(int comprimento);
// Centred line: Inicio spaces, then the text.
QString Centrado(const QString& texto);
// Tab-centred line: the text at column stop Inicio (one column further left
// than a centred line).
QString CentradoTab(const QString& texto);
// A run of n dashes.
QString Tracos(int n);
// Fields placed at column stops (columns counted from 1). A field whose stop
// the line has already reached begins a new line at its stop. Returns the
// resulting line or lines.
struct Campo {
  int coluna;
  QString texto;
};
QStringList Colunas(const std::initializer_list<Campo>& campos);
}  // namespace LinhaImpressa

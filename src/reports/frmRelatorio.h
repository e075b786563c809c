#pragma once
// The report window of the data reports: one per layout, modeless, titled by
// the procedure that runs the report. With a main window it is a child of the
// main window's working area (so it never covers the menu bar or the
// toolbar); without one (the engine's tests) it is top-level. It keeps its own
// copy of the rows, shows the pages in a preview the operator pages through
// and zooms (each page laid out when it is shown), and prints to any printer
// (printer dialog) or to a PDF file.
#include <QWidget>
#include <functional>
#include <vector>

#include "ModeloPagina.h"
#include "MotorRelatorio.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTimer;

class frmRelatorio : public QWidget {
  Q_OBJECT
 public:
  // Shows the report in the window of its layout, opening it when none is
  // open; an open window takes the new contents and comes to the front.
  static frmRelatorio* Mostra(const MotorRelatorio::Layout& layout, MotorRelatorio::Tabela dados,
                              const QString& titulo);
  // The open window of a layout, or nullptr.
  static frmRelatorio* Janela(const QString& layout);

  const MotorRelatorio::Layout& LayoutAtual() const { return layout_; }
  // The report's rows (read on demand: use NumLinhas and Linha).
  MotorRelatorio::Tabela& Dados() { return dados_; }
  int NumeroPaginas() const { return static_cast<int>(plano_.size()); }
  int PaginaAtual() const { return pagina_; }
  void MostraPagina(int n);
  // Page n (from 1) as the preview shows it, laid out on demand.
  ModeloPagina::Pagina Pagina(int n) const;
  // Height of a page inside its top and bottom margins on A4 paper (twips).
  int AlturaUtil() const;

  // Prints every page on the printer; false (after telling the operator)
  // when the printer failed.
  bool Imprime(QPrinter& impressora);

  // Tests: stand in for the printer dialog (return false for Cancel) and for
  // the choice of the PDF file (return an empty text for Cancel).
  static void DefineGanchoDialogoImpressao(std::function<bool(QPrinter&)> gancho);
  static void DefineGanchoArquivoPdf(std::function<QString()> gancho);

  QPushButton* cmdPrimeira;
  QPushButton* cmdAnterior;
  QPushButton* cmdProxima;
  QPushButton* cmdUltima;
  QLabel* lblPagina;
  QComboBox* cboZoom;
  QPushButton* cmdImprimir;
  QPushButton* cmdPdf;
  QPushButton* cmdFechar;
  QScrollArea* areaPagina;

  void cmdPrimeira_Click() { MostraPagina(1); }
  void cmdAnterior_Click() { MostraPagina(pagina_ - 1); }
  void cmdProxima_Click() { MostraPagina(pagina_ + 1); }
  void cmdUltima_Click() { MostraPagina(NumeroPaginas()); }
  void cboZoom_Click();
  void cmdImprimir_Click();
  void cmdPdf_Click();

 private:
  frmRelatorio();
  void Define(const MotorRelatorio::Layout& layout, MotorRelatorio::Tabela dados, const QString& titulo);
  void Atualiza();

  MotorRelatorio::Layout layout_;
  mutable MotorRelatorio::Tabela dados_;
  QTimer* leitura_;  // reads the remaining rows a few at a time while the window is idle
  std::vector<MotorRelatorio::PlanoPagina> plano_;
  QDate hoje_;
  int pagina_ = 1;
  double zoom_ = 1.0;
  QWidget* vista_;
  friend class VistaPagina;
};

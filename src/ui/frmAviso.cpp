/*
 * Builds the printer warning as one large Tahoma text inside the timed notice window, with the
 * window's background painted.
 */
#include "frmAviso.h"

#include <QLabel>

frmAviso::frmAviso() : AvisoTemporizado(6210, 1410, 3000) {
  setAutoFillBackground(true);
  Label1 = CriaTexto(QStringLiteral("Atenção !!! Verifique se a impressora está ligada, antes de imprimir ticket."),
                     QStringLiteral("Tahoma"), QFont::SansSerif, 15.75, QMargins(8, 4, 8, 4));
  Label1->setObjectName("Label1");
}

/*
 * Builds the tip dialog once, in the constructor, and fills its label from the public text each
 * time exec runs, so text must be set before exec to be shown.
 */
#include "app/measure/TipShow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TIP_SHOW::TIP_SHOW(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TIP_SHOW"));
    setWindowTitle(QStringLiteral("Tavella"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("1209"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setMinimumWidth(180);
    row->addWidget(picture);
    row->addWidget(label_, 1);
    layout->addLayout(row);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit->setObjectName(QStringLiteral("2"));
    exit->setDefault(true);
    // Exit closes the dialog through reject, so exec returns the rejected result.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(exit, 0, Qt::AlignHCenter);
}

int TIP_SHOW::exec()
{
    // The label is refreshed only here; changing text while the dialog is open has no effect until
    // the next exec.
    label_->setText(text);
    return QDialog::exec();
}

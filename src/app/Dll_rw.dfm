object Form1: TForm1
  Left = 201
  Top = 130
  ClientWidth = 467
  ClientHeight = 383
  Caption = 'I2C bus check'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Hint = 'Input decimal or hexadecimal'
  ShowHint = True
  OnClose = FormClose
  object Label1: TLabel
    Left = 192
    Top = 32
    Width = 85
    Height = 13
    Caption = 'Base address :'
    Font.Style = [fsBold]
  end
  object Label2: TLabel
    Left = 376
    Top = 32
    Width = 35
    Height = 13
    Caption = 'Offset'
    Font.Style = [fsBold]
  end
  object Label3: TLabel
    Left = 344
    Top = 56
    Width = 11
    Height = 20
    Caption = '+'
    Font.Height = -16
    Font.Style = [fsBold]
  end
  object Label4: TLabel
    Left = 344
    Top = 32
    Width = 11
    Height = 20
    Caption = '+'
    Font.Height = -16
    Font.Style = [fsBold]
  end
  object Button1: TButton
    Left = 48
    Top = 128
    Width = 75
    Height = 25
    Caption = 'Open COM'
    TabOrder = 0
    ShowHint = False
    OnClick = Button1Click
  end
  object ButtonWrite: TButton
    Left = 48
    Top = 224
    Width = 75
    Height = 25
    Caption = 'Write data'
    TabOrder = 1
    ShowHint = False
    OnClick = ButtonWriteClick
  end
  object Edit2: TEdit
    Left = 48
    Top = 192
    Width = 161
    Height = 21
    Text = '0'
    TabOrder = 2
    ShowHint = False
  end
  object RadioGroup1: TRadioGroup
    Left = 48
    Top = 24
    Width = 113
    Height = 89
    Caption = 'Comport'
    Font.Style = [fsBold]
    TabOrder = 3
    ShowHint = False
  end
  object RadioCom1: TRadioButton
    Left = 64
    Top = 48
    Width = 65
    Height = 17
    Caption = 'Com1'
    TabOrder = 4
    ShowHint = False
  end
  object RadioCom2: TRadioButton
    Left = 64
    Top = 72
    Width = 81
    Height = 17
    Caption = 'Com 2'
    Checked = True
    TabOrder = 5
    ShowHint = False
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 364
    Width = 467
    Height = 19
    SimplePanel = True
    TabOrder = 6
  end
  object BitBtn1: TBitBtn
    Left = 352
    Top = 320
    Width = 91
    Height = 25
    Kind = bkClose
    TabOrder = 7
    ShowHint = False
  end
  object ComboBox1: TComboBox
    Left = 192
    Top = 56
    Width = 145
    Height = 21
    Text = 'PCF8574     Adr.=0x40'
    DropDownCount = 8
    TabOrder = 8
    ShowHint = False
    Items.Strings = (
      'PCF8574     Adr.=0x40'
      'PCF8574A   Adr.=0x70'
      '')
  end
  object ComboBox2: TComboBox
    Left = 368
    Top = 56
    Width = 73
    Height = 21
    Text = '0'
    DropDownCount = 8
    TabOrder = 9
    ShowHint = False
    Items.Strings = (
      '0'
      '2'
      '4'
      '6'
      '8'
      '10'
      '12'
      '14'
      '')
  end
  object Edit1: TEdit
    Left = 48
    Top = 280
    Width = 161
    Height = 21
    ReadOnly = True
    Text = 'EditRead'
    TabOrder = 10
  end
  object ButtonRead: TButton
    Left = 48
    Top = 312
    Width = 75
    Height = 25
    Caption = 'Read data'
    TabOrder = 11
    ShowHint = False
    OnClick = ButtonReadClick
  end
  object CheckBoxCount: TCheckBox
    Left = 144
    Top = 224
    Width = 65
    Height = 17
    Caption = 'Shift bit'
    TabOrder = 12
    ShowHint = False
    OnClick = CheckBoxCountClick
  end
  object CheckBoxRead: TCheckBox
    Left = 144
    Top = 312
    Width = 81
    Height = 17
    Caption = 'Read input'
    TabOrder = 13
    ShowHint = False
    OnClick = CheckBoxReadClick
  end
  object Timer1: TTimer
    Enabled = False
    Interval = 1
    OnTimer = Timer1Timer
  end
end

' SPDX-License-Identifier: MIT
' Mirvane.Evaluator from VBA, early bound: first add the reference (Tools >
' References... > "Mirvane Automation 1.0 Type Library", which registration
' lists), then import this module. The editor then completes the members and
' checks their types, and the calls go through the interface table.
'
' MirvaneAutomation.dll of Office's bitness must be registered, as for the
' late-bound module.
Option Explicit

' The infix text, postfix text and value of an expression, on three lines.
Public Function DescribeExpression(ByVal text As String) As String
    Dim evaluator As New MirvaneAutomation.MirvaneEvaluator
    evaluator.Expression = text
    DescribeExpression = evaluator.InfixText & vbLf & evaluator.PostfixText & vbLf & evaluator.Value
End Function

' The kind and place of each finding, one a line.
Public Function FindingsOf(ByVal text As String) As String
    Dim evaluator As New MirvaneAutomation.MirvaneEvaluator
    Dim finding As MirvaneAutomation.IMirvaneFinding
    For Each finding In evaluator.Check(text)
        FindingsOf = FindingsOf & finding.Kind & " at " & finding.Offset & vbLf
    Next
End Function

Public Sub ShowExamples()
    Debug.Print DescribeExpression("3*-2")    ' [3] * [-2], [3] [-2] *, -6
    Debug.Print FindingsOf("[1+2]*3")         ' 8 at 0, 8 at 4
End Sub
